// A lesson video as a person sees it in the window: the decoded pictures drawn
// where the video image stands, following the player as it plays.
#include <gtest/gtest.h>

#include <cstdlib>

#include "MediaFiles.h"
#include "platform/media/FfmpegVideoDecoder.h"
#include "platform/media/MediaComponents.h"
#include "platform/media/VideoPlayer.h"
#include "tests/platform/render/WindowFixture.h"

namespace platform {
namespace {

// A 960 x 540 video image in the middle of the display: in the 540 x 960 window
// (scale 0.5) it covers 480 x 270 pixels from (30, 345), one pixel per video pixel.
constexpr const char* kLessonScene = R"({"objects": [
  {"name": "Videos", "components": [{"type": "VideoPlayer", "isLooping": true}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Screen", "components": [
      {"type": "RectTransform", "sizeDelta": [960, 540]},
      {"type": "VideoImage", "player": "Videos"}]}]}
]})";
constexpr int kLeft = 30;
constexpr int kTop = 345;

class VideoDrawTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    previous = VideoDecoder::Install(std::make_shared<FfmpegVideoDecoder>());
    MediaComponents::Register(runtime->registry());
    Load(kLessonScene);
    player = runtime->Find("Videos")->GetComponent<VideoPlayer>();
    player->clip = std::make_shared<VideoClip>("Queen", testing_media::SharedMedia("video/Queen.mp4"));
    player->Play();
  }
  void TearDown() override {
    WindowFixture::TearDown();
    VideoDecoder::Install(previous);
  }

  // The mean difference (0..255) between the window and the player's picture on a
  // grid over the video, and the largest difference at one point.
  struct Difference {
    double mean = 0;
    int largest = 0;
  };
  static Difference Compare(const Screenshot& shot, const VideoFrame& frame) {
    Difference d;
    int samples = 0;
    for (int y = 5; y < frame.height; y += 10) {
      for (int x = 5; x < frame.width; x += 10) {
        const auto p = shot.At(kLeft + x, kTop + y);
        const std::uint32_t want = frame.Pixel(x, y);
        const int channels[3] = {p.r - static_cast<int>(want >> 24), p.g - static_cast<int>((want >> 16) & 0xff),
                                 p.b - static_cast<int>((want >> 8) & 0xff)};
        for (int c : channels) {
          d.mean += std::abs(c);
          d.largest = std::max(d.largest, std::abs(c));
        }
        samples += 3;
      }
    }
    d.mean /= samples;
    return d;
  }

  std::shared_ptr<VideoDecoder> previous;
  VideoPlayer* player = nullptr;
};

TEST_F(VideoDrawTest, TheFirstPictureIsDrawnWhereTheVideoImageStands) {
  const Screenshot shot = Shot("video_first_frame");
  // The test pattern's colour bars along the bottom of the picture.
  const int y = kTop + 250;
  EXPECT_TRUE(shot.Near(kLeft + 40, y, {1, 0, 0, 1}, 0.12f));    // red
  EXPECT_TRUE(shot.Near(kLeft + 120, y, {0, 1, 0, 1}, 0.12f));   // green
  EXPECT_TRUE(shot.Near(kLeft + 200, y, {1, 1, 0, 1}, 0.12f));   // yellow
  EXPECT_TRUE(shot.Near(kLeft + 280, y, {0, 0, 1, 1}, 0.12f));   // blue
  EXPECT_TRUE(shot.Near(kLeft + 440, y, {0, 1, 1, 1}, 0.12f));   // cyan
  EXPECT_TRUE(shot.Near(kLeft - 10, y, {0, 0, 0, 1}));           // nothing beside the picture
  EXPECT_TRUE(shot.Near(kLeft + 200, kTop - 10, {0, 0, 0, 1}));  // nor above it
  const Difference d = Compare(shot, player->frame());
  EXPECT_LT(d.mean, 3.0);
  EXPECT_LT(d.largest, 40);
}

TEST_F(VideoDrawTest, TheWindowFollowsThePictureAsThePlayerPlays) {
  const Screenshot first = Shot("video_playing_start");
  const VideoFrame start = player->frame();
  runtime->Step(1.0f);
  const Screenshot later = Shot("video_playing_one_second");
  ASSERT_GT(player->frame().time, 0.9);
  EXPECT_LT(Compare(later, player->frame()).mean, 3.0);
  // The pattern moves: what is drawn a second later is not the first picture.
  EXPECT_GT(Compare(later, start).mean, Compare(first, start).mean + 2.0);
}

}  // namespace
}  // namespace platform
