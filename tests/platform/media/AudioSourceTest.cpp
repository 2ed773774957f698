// Audio sources over the recording device: what plays, replaces, overlaps and is heard.
#include "platform/media/AudioSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/media/MediaComponents.h"
#include "platform/media/NullAudioDevice.h"

namespace platform {
namespace {

using ::testing::ElementsAre;

class AudioSourceTest : public ::testing::Test {
 protected:
  // By the time this body runs, the member initialisers below have made the device, the runtime
  // and the source. Install hands back the device it displaces, which is kept so that the
  // destructor can put it back for later tests.
  AudioSourceTest() { previous = AudioDevice::Install(device); }
  ~AudioSourceTest() override { AudioDevice::Install(previous); }

  // The third argument stays null, since these tests look only at names, lengths, volumes and loop
  // flags. A clip left at length 0 still counts as playing until a test calls Advance.
  std::shared_ptr<AudioClip> Clip(const std::string& name, float length = 0.0f) {
    return std::make_shared<AudioClip>(name, length, nullptr);
  }

  std::shared_ptr<NullAudioDevice> device = std::make_shared<NullAudioDevice>();
  std::shared_ptr<AudioDevice> previous;
  Runtime runtime;
  LogCapture log;
  // This must stay below runtime: members are initialised in the order they are declared, and the
  // source is created through it.
  AudioSource& source = runtime.CreateGameObject("SFX").AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, PlayReplacesTheClipAndOneShotsOverlap) {
  source.clip = Clip("first");
  source.Play();
  source.clip = Clip("second");
  source.Play();
  EXPECT_THAT(device->Playing(), ElementsAre("second"));
  source.PlayOneShot(*Clip("a"));
  source.PlayOneShot(*Clip("b"));
  EXPECT_THAT(device->Playing(), ElementsAre("second", "a", "b"));
  // Three voices sound here, but only the two one-shots are counted; the voice started by Play()
  // is kept apart, which is why Stop() can end it alone.
  EXPECT_EQ(source.oneShotCount(), 2u);
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_THAT(device->Playing(), ElementsAre("a", "b"));  // one-shots play out
}

TEST_F(AudioSourceTest, LoopAndVolumeReachTheDevice) {
  source.clip = Clip("music");
  source.loop = true;
  source.SetVolume(0.25f);
  source.Play();
  // played() is the record of starts and keeps its entries after a voice ends, while Playing()
  // names only what still sounds.
  ASSERT_EQ(device->played().size(), 1u);
  EXPECT_TRUE(device->played()[0].loop);
  EXPECT_FLOAT_EQ(device->played()[0].volume, 0.25f);
  source.SetVolume(2.0f);  // clamped
  EXPECT_FLOAT_EQ(source.volume(), 1.0f);
  // The change reaches a voice that is already running: it started at 0.25, and the clamped 1.0 is
  // passed on to it without another Play().
  EXPECT_FLOAT_EQ(device->VolumeOf(device->played()[0].voice), 1.0f);
}

TEST_F(AudioSourceTest, AMutedSourcePlaysSilently) {
  source.SetVolume(0.8f);
  source.clip = Clip("music");
  source.Play();
  source.PlayOneShot(*Clip("shot"), 0.5f);
  source.SetMute(true);
  EXPECT_FLOAT_EQ(device->VolumeOf(device->played()[0].voice), 0.0f);
  EXPECT_FLOAT_EQ(device->VolumeOf(device->played()[1].voice), 0.0f);
  source.SetMute(false);
  EXPECT_FLOAT_EQ(device->VolumeOf(device->played()[0].voice), 0.8f);
  // A one-shot's own scale multiplies the source's volume, 0.5 * 0.8 = 0.4, and that product has
  // to survive the mute and come back with it.
  EXPECT_FLOAT_EQ(device->VolumeOf(device->played()[1].voice), 0.4f);
}

TEST_F(AudioSourceTest, FinishedOneShotsAreForgotten) {
  source.PlayOneShot(*Clip("short", 0.1f));
  source.PlayOneShot(*Clip("long", 1.0f));
  // After half a second the 0.1 s clip is over and the 1.0 s clip has half its length left.
  device->Advance(0.5f);
  EXPECT_EQ(source.oneShotCount(), 1u);
  EXPECT_THAT(device->Playing(), ElementsAre("long"));
}

TEST_F(AudioSourceTest, SwitchingOffOrDestroyingStopsEverything) {
  source.clip = Clip("music");
  source.Play();
  source.PlayOneShot(*Clip("shot"));
  source.gameObject().SetActive(false);
  EXPECT_TRUE(device->Playing().empty());
  source.PlayOneShot(*Clip("ignored"));
  // The count stays at the two starts made before the object was switched off, so the refused
  // one-shot never reached the device.
  EXPECT_EQ(device->played().size(), 2u);
  EXPECT_TRUE(log.ContainsSubstring("is switched off and plays nothing"));

  source.gameObject().SetActive(true);
  source.Play();
  runtime.Destroy(source.gameObject());
  runtime.Step(0.0f);
  EXPECT_TRUE(device->Playing().empty());
}

TEST_F(AudioSourceTest, ScenesSetVolumeMuteAndLoop) {
  // The scene names its component by the string "AudioSource", so the type has to be registered
  // before the scene is loaded.
  MediaComponents::Register(runtime.registry());
  runtime.AddSceneSource("Sound", R"({"objects": [{"name": "Audio", "components": [
      {"type": "AudioSource", "volume": 0.5, "mute": true, "loop": true}]}]})");
  ASSERT_TRUE(runtime.LoadScene("Sound").ok());
  runtime.Step(0.0f);
  GameObject* object = runtime.Find("Audio");
  ASSERT_NE(object, nullptr);
  auto* loaded = object->GetComponent<AudioSource>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_FLOAT_EQ(loaded->volume(), 0.5f);
  EXPECT_TRUE(loaded->mute());
  EXPECT_TRUE(loaded->loop);
}

}  // namespace
}  // namespace platform
