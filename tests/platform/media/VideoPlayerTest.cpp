// Video players paced on the manual clock, over the real decoder and the recording one.
#include "platform/media/VideoPlayer.h"

#include <gtest/gtest.h>

#include "MediaFiles.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/media/FfmpegVideoDecoder.h"
#include "platform/media/NullVideoDecoder.h"

namespace platform {
namespace {

using testing_media::SharedMedia;

class VideoPlayerTest : public ::testing::Test {
 protected:
  // The default argument lets TEST_F build the fixture with the real decoder, while a derived
  // fixture can pass in another. The decoder is installed here, before any test calls Play().
  explicit VideoPlayerTest(std::shared_ptr<VideoDecoder> decoder = std::make_shared<FfmpegVideoDecoder>()) {
    previous = VideoDecoder::Install(std::move(decoder));
  }
  // The earlier decoder is put back while the runtime and the player still exist, since members
  // are destroyed after this body.
  ~VideoPlayerTest() override { VideoDecoder::Install(previous); }
  std::shared_ptr<VideoDecoder> previous;
  Runtime runtime;
  LogCapture log;
  VideoPlayer& player = runtime.CreateGameObject("Player").AddComponent<VideoPlayer>();
};

TEST_F(VideoPlayerTest, TheFirstPictureShowsAtOnceAndLaterOnesOnTime) {
  player.clip = std::make_shared<VideoClip>("Queen", SharedMedia("video/Queen.mp4"));
  player.Play();
  ASSERT_TRUE(player.isPlaying());
  EXPECT_EQ(player.frame().width, 480);
  EXPECT_DOUBLE_EQ(player.frame().time, 0.0);
  // The version changes when a new picture is shown, so comparing versions tells whether a step
  // replaced the picture.
  const auto first = player.frameVersion();
  // The second picture is due at 1/15 s, about 0.067 s, so a step to 0.05 s must leave the first
  // in place.
  runtime.Step(0.05f);  // before the second picture is due
  EXPECT_EQ(player.frameVersion(), first);
  runtime.Step(0.5f);
  EXPECT_GT(player.frameVersion(), first);
  // The clock now stands at 0.55 s. The picture shown must be the latest one due, neither ahead of
  // the clock nor a whole frame behind it: 0.55 * 15 = 8.25, so picture 8, at about 0.533 s.
  EXPECT_LE(player.frame().time, 0.55 + 1e-6);
  EXPECT_GT(player.frame().time, 0.55 - 1.0 / 15.0 - 1e-6);
}

TEST_F(VideoPlayerTest, TheTextureHoldsThePictureDueNow) {
  EXPECT_EQ(player.texture(), nullptr);
  player.clip = std::make_shared<VideoClip>("Queen", SharedMedia("video/Queen.mp4"));
  player.Play();
  const std::shared_ptr<const Texture> texture = player.texture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->name, "Queen");
  EXPECT_EQ(texture->width, 480);
  EXPECT_EQ(texture->height, 270);
  EXPECT_EQ(texture->pixels, player.frame().rgba);
  const auto first = texture->version;
  // This has to be a copy, because the player refills the same texture object and a reference
  // would show the new pixels.
  const auto firstPixels = texture->pixels;
  runtime.Step(0.5f);
  // The same texture, new pixels and a new version, so the window uploads it again.
  EXPECT_EQ(player.texture(), texture);
  EXPECT_GT(texture->version, first);
  EXPECT_EQ(texture->pixels, player.frame().rgba);
  EXPECT_NE(texture->pixels, firstPixels);
}

TEST_F(VideoPlayerTest, APlayerThatDoesNotLoopStopsOnItsLastPicture) {
  player.clip = std::make_shared<VideoClip>("King", SharedMedia("video/King.mp4"));
  player.Play();
  // Forty steps of 0.1 s make 4 s, well past the end of the clip.
  for (int i = 0; i < 40; ++i) runtime.Step(0.1f);
  EXPECT_FALSE(player.isPlaying());
  // With 45 pictures counted from 0, the last is number 44, at 44 / 15 = 2.933 s. It stays
  // readable after the player has stopped.
  EXPECT_NEAR(player.frame().time, 44.0 / 15.0, 1e-3);
}

TEST_F(VideoPlayerTest, ALoopingPlayerStartsAgain) {
  player.clip = std::make_shared<VideoClip>("Castling", SharedMedia("video/Castling.mp4"));
  player.isLooping = true;
  player.Play();
  for (int i = 0; i < 32; ++i) runtime.Step(0.1f);  // 3.2 s: past the end
  EXPECT_TRUE(player.isPlaying());
  // A 3 s clip at 3.2 s is about 0.2 s into its second round, so a small time proves that it
  // wrapped.
  EXPECT_LT(player.frame().time, 0.5);
}

TEST_F(VideoPlayerTest, ACorruptClipLogsOneLineAndShowsNothing) {
  player.clip = std::make_shared<VideoClip>("Broken", std::make_shared<const std::string>(1000, 'x'));
  player.Play();
  EXPECT_FALSE(player.isPlaying());
  EXPECT_TRUE(player.frame().empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  // A step after the failed start has to pass without trouble although there is no stream to read.
  runtime.Step(0.1f);
}

TEST_F(VideoPlayerTest, SwitchingOffStops) {
  player.clip = std::make_shared<VideoClip>("Pawn", SharedMedia("video/Pawn.mp4"));
  player.Play();
  player.gameObject().SetActive(false);
  EXPECT_FALSE(player.isPlaying());
}

// Only the decoder differs from the base fixture; the runtime, the log and the player are
// inherited.
class NullVideoPlayerTest : public VideoPlayerTest {
 protected:
  NullVideoPlayerTest() : VideoPlayerTest(std::make_shared<NullVideoDecoder>()) {}
};

TEST_F(NullVideoPlayerTest, TheNullDecoderRecordsWhatWasOpened) {
  player.clip = std::make_shared<VideoClip>("Pawn", std::make_shared<const std::string>());
  player.Play();
  // The cast holds because this fixture's constructor installed a NullVideoDecoder as the current
  // one.
  auto& decoder = static_cast<NullVideoDecoder&>(VideoDecoder::Current());
  ASSERT_EQ(decoder.opened().size(), 1u);
  EXPECT_EQ(decoder.opened()[0], "Pawn");
  EXPECT_FALSE(player.isPlaying());  // nothing to show
  EXPECT_TRUE(player.frame().empty());
  EXPECT_EQ(player.texture(), nullptr);
}

}  // namespace
}  // namespace platform
