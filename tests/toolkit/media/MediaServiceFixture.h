/*
 * Gives media tests a running scene with its services loaded and lets them choose the audio and
 * video back ends. The constructor installs those back ends, registers the components and adds two
 * scenes that differ only in the name of the sound object. LoadAndWait then starts one of the
 * scenes and returns once both services have finished loading. The back ends are global to the
 * process, so the destructor puts the earlier ones back.
 */
#pragma once
// A runtime whose content is the generated sounds and videos, with a scene that
// holds a sound service (channels "SFX" and "BGM"), a video service (players
// "Screen" and "Corner") and a button panel; the media back ends are the ones
// the test installs.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/content/ContentSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/MediaComponents.h"
#include "platform/media/VideoDecoder.h"
#include "platform/ui/UiComponents.h"
#include "toolkit/ChildDict.h"
#include "toolkit/ToolkitComponents.h"
#include "toolkit/media/AudioSystem.h"
#include "toolkit/media/VideoSystem.h"

namespace toolkit::testing_media {

// The order of the children counts: SFX and Screen come first and so become the default channel
// and player. BGM is the channel that loops.
inline std::string ServiceScene(const std::string& audioName) {
  return R"({"objects": [
  {"name": "ModManager", "components": [{"type": "ModManager"}]},
  {"name": ")" + audioName + R"(", "components": [{"type": "AudioSystem"}], "children": [
     {"name": "SFX", "components": [{"type": "AudioSource"}]},
     {"name": "BGM", "components": [{"type": "AudioSource", "loop": true}]}]},
  {"name": "Video", "components": [{"type": "VideoSystem"}], "children": [
     {"name": "Screen", "components": [{"type": "VideoPlayer"}]},
     {"name": "Corner", "components": [{"type": "VideoPlayer"}]}]},
  {"name": "Panel", "components": [{"type": "ChildDict"}], "children": [
     {"name": "Btn Plain", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
     {"name": "Btn Own", "components": [{"type": "RectTransform", "anchoredPosition": [0, 300]}, {"type": "Image"},
        {"type": "Button"}, {"type": "ButtonAudio", "SoundName": "CatReady", "Delay": 0.5}]}]}
]})";
}

class MediaServiceFixture : public ::testing::Test {
 protected:
  // Install hands back the device it replaces, which is kept for the destructor. Members are
  // initialised in the order they are declared, so both back ends are in place before the runtime
  // and the content system are built.
  MediaServiceFixture(std::shared_ptr<platform::AudioDevice> audio, std::shared_ptr<platform::VideoDecoder> video,
                      std::string contentFolder = MEDIA_CONTENT_DIR)
      : previousAudio(platform::AudioDevice::Install(std::move(audio))),
        previousVideo(platform::VideoDecoder::Install(std::move(video))),
        content(runtime, ContentOptions(std::move(contentFolder))) {
    platform::UiComponents::Register(runtime.registry());
    platform::MediaComponents::Register(runtime.registry());
    ToolkitComponents::Register(runtime.registry());
    runtime.registry().Register<ChildDict>("ChildDict");
    AudioSystem::SetButtonAudio();
    runtime.AddSceneSource("Sound", ServiceScene("Audio"));
    runtime.AddSceneSource("Newer", ServiceScene("NewerAudio"));
  }
  ~MediaServiceFixture() override {
    platform::AudioDevice::Install(previousAudio);
    platform::VideoDecoder::Install(previousVideo);
  }

  static platform::ContentSystem::Options ContentOptions(std::string folder) {
    platform::ContentSystem::Options options;
    options.builtinFolder = std::move(folder);
    options.builtinCatalog = "catalog.json";
    return options;
  }

  // Loads `scene` and steps until both services hold their content (or 10 s pass).
  void LoadAndWait(const std::string& scene = "Sound") {
    // A failed assertion here, like FAIL at the end, returns from this method only, and the
    // calling test goes on.
    ASSERT_TRUE(runtime.LoadScene(scene).ok());
    runtime.Step(0.0f);
    // The limit is measured in real time, because steps of zero length add no game time. For the
    // same reason, waiting here does not use up the delay of a sound.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      runtime.Step(0.0f);
      // The instances are fetched again on each pass, since a newly loaded service may take the
      // place of the one seen before.
      AudioSystem* audio = AudioSystem::Instance();
      VideoSystem* video = VideoSystem::Instance();
      if (audio != nullptr && video != nullptr && Settled(audio->AddressableLoadHandle, AudioSystem::kLabel) &&
          Settled(video->AddressableLoadHandle, VideoSystem::kLabel)) {
        runtime.Step(0.0f);  // the routines take what arrived
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    FAIL() << "the media content did not load";
  }

  // A label's load is over, or there was nothing to load.
  bool Settled(const platform::ContentHandle& handle, const std::string& label) const {
    // When a label has no assets the handle may never become valid, so the log message counts as
    // the end of that load. The log covers the whole test, so a message from an earlier load
    // counts too.
    return (handle.valid() && handle.isDone()) || log.Contains("Asset " + label + " not be found in Default");
  }

  // Takes a path such as "Audio/SFX" and gives null when no object is found there.
  platform::AudioSource* Channel(const std::string& path) {
    platform::GameObject* object = runtime.Find(path);
    return object != nullptr ? object->GetComponent<platform::AudioSource>() : nullptr;
  }

  std::shared_ptr<platform::AudioDevice> previousAudio;
  std::shared_ptr<platform::VideoDecoder> previousVideo;
  platform::Runtime runtime;
  platform::ContentSystem content;
  // Declared last, so it starts capturing after the runtime and content system exist and keeps its
  // messages across several loads.
  platform::LogCapture log;
};

}  // namespace toolkit::testing_media
