// The SDL mixer with real clips: the generated WAV and Ogg files decode and play
// (on SDL's "dummy" driver, so no sound card is needed), bad bytes are refused.
#include "platform/media/MixerAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "MediaFiles.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/media/AudioSource.h"

namespace platform {
namespace {

using testing_media::ReadMedia;

class MixerAudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this variable when its audio is initialised, so it has to be set before Open().
    // The last argument replaces any value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Status status;
    device = MixerAudioDevice::Open(status);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use device
    // without checking it again.
    ASSERT_NE(device, nullptr) << status.message();
  }
  std::shared_ptr<MixerAudioDevice> device;
};

TEST_F(MixerAudioDeviceTest, GeneratedClipsDecodeWithTheirLengths) {
  struct Case {
    const char* file;
    float seconds;
  };
  const Case cases[] = {{"audio/Interface.wav", 0.06f}, {"audio/CatReady.wav", 0.4f}, {"audio/MusicLoop.ogg", 8.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Status status;
    auto clip = device->Decode(ReadMedia(c.file), c.file, status);
    ASSERT_NE(clip, nullptr) << status.message();
    // Lengths are in seconds and may be off by 10 ms, which leaves room for rounding to whole
    // samples.
    EXPECT_NEAR(clip->length(), c.seconds, 0.01f);
  }
}

TEST_F(MixerAudioDeviceTest, AClipPlaysOverAnotherUntilStopped) {
  Status status;
  auto music = device->Decode(ReadMedia("audio/MusicLoop.ogg"), "MusicLoop", status);
  auto click = device->Decode(ReadMedia("audio/Interface.wav"), "Interface", status);
  ASSERT_NE(music, nullptr);
  ASSERT_NE(click, nullptr);
  const auto loop = device->Start(*music, 0.5f, true);
  const auto shot = device->Start(*click, 1.0f, false);
  // Zero is the id of no voice, so a start that failed would show here before the ids are
  // compared.
  ASSERT_NE(loop, 0u);
  ASSERT_NE(shot, 0u);
  EXPECT_NE(loop, shot);
  EXPECT_TRUE(device->IsPlaying(loop));
  EXPECT_TRUE(device->IsPlaying(shot));
  device->Stop(loop);
  // Only the loop is asked about after Stop(): the click lasts 0.06 s and may have run out by
  // itself at any moment.
  EXPECT_FALSE(device->IsPlaying(loop));
}

TEST_F(MixerAudioDeviceTest, ManyOverlappingVoicesGetMoreChannels) {
  Status status;
  auto music = device->Decode(ReadMedia("audio/MusicLoop.ogg"), "MusicLoop", status);
  ASSERT_NE(music, nullptr);
  std::vector<AudioDevice::VoiceId> voices;
  // The voices loop, so none ends and frees its channel while the others start. The last four can
  // sound only if the device adds channels beyond kStartChannels.
  for (int i = 0; i < MixerAudioDevice::kStartChannels + 4; ++i) voices.push_back(device->Start(*music, 0.1f, true));
  // Checking after the last start also shows that no early voice lost its channel to a later one.
  for (auto voice : voices) {
    EXPECT_NE(voice, 0u);
    EXPECT_TRUE(device->IsPlaying(voice));
  }
}

TEST_F(MixerAudioDeviceTest, BadBytesAreRefusedWithTheirName) {
  Status status;
  EXPECT_EQ(device->Decode("RIFF\x10\0\0\0WAVEjunk", "Broken", status), nullptr);
  EXPECT_FALSE(status.ok());
  // The name given to Decode has to appear in the message, since the bytes themselves say nothing
  // about which clip failed.
  EXPECT_NE(status.message().find("Broken"), std::string::npos);
  EXPECT_EQ(device->Decode("", "Empty", status), nullptr);
}

TEST_F(MixerAudioDeviceTest, ASourcePlaysARealClipThroughTheInstalledDevice) {
  auto previous = AudioDevice::Install(device);
  {
    // The inner block destroys the runtime and its source while the mixer is still installed; the
    // previous device goes back only afterwards.
    Runtime runtime;
    auto& source = runtime.CreateGameObject("BGM").AddComponent<AudioSource>();
    Status status;
    source.clip = device->Decode(ReadMedia("audio/MusicLoop.ogg"), "MusicLoop", status);
    source.loop = true;
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
  }
  AudioDevice::Install(previous);
}

// This is a plain TEST because the fixture's SetUp would already have opened a device on the
// working driver.
TEST(MixerAudioDeviceOpenTest, NoSoundOutputIsAFailedStatusNotACrash) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Status status;
  EXPECT_EQ(MixerAudioDevice::Open(status), nullptr);
  EXPECT_EQ(status.name(), "AUDIO_UNAVAILABLE");
  // The environment belongs to the whole process, so the working driver is put back for whatever
  // runs next.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace platform
