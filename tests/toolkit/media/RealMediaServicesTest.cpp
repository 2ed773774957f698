// The services over the real libraries: SDL_mixer on its "dummy" driver and FFmpeg.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "MediaServiceFixture.h"
#include "platform/media/FfmpegVideoDecoder.h"
#include "platform/media/MixerAudioDevice.h"

namespace toolkit {
namespace {

using testing_media::MediaServiceFixture;

std::shared_ptr<platform::AudioDevice> DummyMixer() {
  // The driver variable has to be set before Open, since SDL reads it when it starts its audio.
  // The last argument, 1, overwrites a value already in the environment, so the run needs no sound
  // hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::Status status;
  return platform::MixerAudioDevice::Open(status);
}

class RealMediaServicesTest : public MediaServiceFixture {
 protected:
  // The mixer is opened while the base class's arguments are evaluated, so the driver choice is
  // made before any fixture code can run. A derived test swaps the content by passing another
  // folder.
  explicit RealMediaServicesTest(std::string folder = MEDIA_CONTENT_DIR)
      : MediaServiceFixture(DummyMixer(), std::make_shared<platform::FfmpegVideoDecoder>(), std::move(folder)) {}
};

TEST_F(RealMediaServicesTest, ARealClipPlaysAndARealVideoShowsItsFirstFrames) {
  LoadAndWait();
  AudioSystem::Instance()->PlayOneShot("CatReady", "SFX");
  AudioSystem::Instance()->Play("MusicLoop", "BGM");
  EXPECT_EQ(Channel("Audio/SFX")->oneShotCount(), 1u);
  EXPECT_TRUE(Channel("Audio/BGM")->isPlaying());

  VideoSystem::Instance()->Play("EnPassant");
  platform::VideoPlayer* screen = VideoSystem::Instance()->GetPlayer("");
  ASSERT_TRUE(screen->isPlaying());
  EXPECT_EQ(screen->frame().width, 480);
  EXPECT_EQ(screen->frame().height, 270);
  const auto first = screen->frameVersion();
  // A higher frameVersion after the 0.2 s step means at least one new picture was decoded. The
  // size checks above would also pass on a frozen first frame.
  runtime.Step(0.2f);
  EXPECT_GT(screen->frameVersion(), first);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

// A catalogue with one good and one corrupt sound.
std::string BrokenFolder() {
  // The folder has a fixed name and outlives the run, so each step below must accept leftovers:
  // existing directories are fine, the copy overwrites, and opening an ofstream truncates the old
  // file.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "media-services-broken";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(std::string(MEDIA_CONTENT_DIR) + "/audio/Interface.wav", folder / "Good.wav",
                             std::filesystem::copy_options::overwrite_existing);
  // The temporary stream closes at the end of the statement, so the bytes are on file before
  // anything loads them. The text has RIFF at offset 0 and WAVE at offset 8, enough to look like a
  // sound by its header but with no usable chunks after it.
  std::ofstream(folder / "Broken.wav") << "RIFF....WAVEnot really";
  std::ofstream(folder / "catalog.json") << R"({"entries": [
    {"key": "Broken", "type": "AudioClip", "location": "Broken.wav", "labels": ["Audio"]},
    {"key": "Good", "type": "AudioClip", "location": "Good.wav", "labels": ["Audio"]}]})";
  return folder.string();
}

class BrokenMediaServicesTest : public RealMediaServicesTest {
 protected:
  // BrokenFolder runs before the base constructor, so the catalogue and both sounds exist by the
  // time the fixture receives the path.
  BrokenMediaServicesTest() : RealMediaServicesTest(BrokenFolder()) {}
};

TEST_F(BrokenMediaServicesTest, ACorruptFileIsOneLineAndTheOtherSoundsStillPlay) {
  LoadAndWait();
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 2u) << ::testing::PrintToString(log.Texts(platform::LogLevel::Error));  // the sound, and no videos
  EXPECT_TRUE(log.ContainsSubstring("AudioSystem: some of Audio did not load"));
  EXPECT_TRUE(log.Contains("Asset Video not be found in Default"));  // the lookup's own line
  AudioSystem::Instance()->PlayOneShot("Good");
  EXPECT_EQ(Channel("Audio/SFX")->oneShotCount(), 1u);
  AudioSystem::Instance()->PlayOneShot("Broken");
  EXPECT_TRUE(log.Contains("Sound [Broken] not found"));
}

}  // namespace
}  // namespace toolkit
