// FFmpeg decoding of the generated lesson videos from memory into RGBA pictures.
#include "platform/media/FfmpegVideoDecoder.h"

#include <gtest/gtest.h>

#include "MediaFiles.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

using testing_media::SharedMedia;

// The cast keeps the low eight bits of the shifted value. Red sits at shift 24, green at 16, blue
// at 8 and alpha at 0: for 0xFF0000FF, shift 24 gives 255 and shift 16 gives 0xFF00, cut to 0.
std::uint8_t Channel(std::uint32_t pixel, int shift) { return static_cast<std::uint8_t>(pixel >> shift); }

TEST(FfmpegVideoTest, TheFirstFramesAreTheTitledTestPatternInOrder) {
  FfmpegVideoDecoder decoder;
  Status status;
  auto stream = decoder.Open(VideoClip("Pawn", SharedMedia("video/Pawn.mp4")), status);
  ASSERT_NE(stream, nullptr) << status.message();
  VideoFrame frame;
  ASSERT_TRUE(stream->NextFrame(frame));
  EXPECT_EQ(frame.width, 480);
  EXPECT_EQ(frame.height, 270);
  // Four bytes a pixel with no padding between rows: 480 * 270 * 4 = 518400.
  EXPECT_EQ(frame.rgba.size(), 480u * 270u * 4u);
  EXPECT_DOUBLE_EQ(frame.time, 0.0);
  // The pattern's first bar is red, its second green; the title's box is dark.
  const std::uint32_t red = frame.Pixel(40, 200);
  // The limits are wide because compressed video does not give back exact colours; alpha alone is
  // checked exactly.
  EXPECT_GT(Channel(red, 24), 200);
  EXPECT_LT(Channel(red, 16), 60);
  EXPECT_LT(Channel(red, 8), 60);
  EXPECT_EQ(Channel(red, 0), 255);
  const std::uint32_t green = frame.Pixel(120, 230);
  EXPECT_LT(Channel(green, 24), 60);
  EXPECT_GT(Channel(green, 16), 200);
  double last = frame.time;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(stream->NextFrame(frame));
    // At 15 frames a second the pictures lie about 0.0667 s apart, and the tolerance allows for
    // rounded time stamps.
    EXPECT_NEAR(frame.time - last, 1.0 / 15.0, 1e-3);
    last = frame.time;
  }
}

TEST(FfmpegVideoTest, TheStreamEndsAndRewindsToItsFirstFrame) {
  FfmpegVideoDecoder decoder;
  Status status;
  auto stream = decoder.Open(VideoClip("Rook", SharedMedia("video/Rook.mp4")), status);
  ASSERT_NE(stream, nullptr) << status.message();
  VideoFrame frame;
  int frames = 0;
  while (stream->NextFrame(frame)) ++frames;
  EXPECT_EQ(frames, 45);  // 3 s at 15 frames a second
  // Asking again after the end still gives false: the stream does not wrap round by itself, so a
  // caller that loops must call Rewind().
  EXPECT_FALSE(stream->NextFrame(frame));
  ASSERT_TRUE(stream->Rewind());
  ASSERT_TRUE(stream->NextFrame(frame));
  EXPECT_DOUBLE_EQ(frame.time, 0.0);
}

TEST(FfmpegVideoTest, BrokenFilesAreRefusedOrEndEarlyWithoutACrash) {
  LogCapture log;
  FfmpegVideoDecoder decoder;
  Status status;
  EXPECT_EQ(decoder.Open(VideoClip("Junk", std::make_shared<const std::string>("not a video at all")), status),
            nullptr);
  EXPECT_EQ(status.name(), "VIDEO_BAD_CLIP");
  EXPECT_NE(status.message().find("Junk"), std::string::npos);
  EXPECT_EQ(decoder.Open(VideoClip("Empty", std::make_shared<const std::string>()), status), nullptr);

  // The first third of a file: some pictures, then the end.
  auto whole = SharedMedia("video/Knight.mp4");
  // An MP4 file may keep its index at either end, so a cut one may open or not. Both outcomes
  // pass: a refusal with a failed status, or a stream with fewer than the full 45 pictures.
  auto head = std::make_shared<const std::string>(whole->substr(0, whole->size() / 3));
  auto stream = decoder.Open(VideoClip("Cut", head), status);
  if (stream != nullptr) {
    VideoFrame frame;
    // The limit of 100 in the loop keeps a stream that never ends from hanging the test; it would
    // then fail the check below instead.
    int frames = 0;
    while (stream->NextFrame(frame) && frames < 100) ++frames;
    EXPECT_LT(frames, 45);
  } else {
    EXPECT_FALSE(status.ok());
  }
}

}  // namespace
}  // namespace platform
