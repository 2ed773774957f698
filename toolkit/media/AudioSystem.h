#pragma once
// AudioSystem: the game's sound service. It plays sounds of the "Audio" content
// label by name on its channels: the audio sources in its object and below,
// named after the objects that carry them ("SFX", "BGM"), the first the default
// (an empty channel name). A name may stand for an AudioClipGroup, of which one
// clip is picked each time. The service survives scene loads; a newer one, in a
// newly loaded scene, destroys it and takes over, button clicks included.
#include <map>
#include <memory>
#include <string>

#include "platform/content/ContentHandle.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "toolkit/ComponentEx.h"
#include "toolkit/media/LabelledContent.h"

namespace toolkit {

class AudioSystem : public ComponentEx {
 public:
  static constexpr const char* kLabel = "Audio";
  static constexpr const char* kButtonSound = "Interface";

  // The current service, or null (no log) when there is none.
  static AudioSystem* Instance() { return instance_.get(); }
  // Before the first scene: buttons click with "Interface" unless they carry a ButtonAudio.
  static void SetButtonAudio();
  static bool ButtonHasAudio(const platform::GameObject& object);

  void PreInit() override;
  void OnDestroy() override;

  // The channel's clip becomes the sound, played from its start.
  void Play(const std::string& soundname, const std::string& channel = "");
  // The sound once, over whatever the channel plays.
  void PlayOneShot(const std::string& soundname, const std::string& channel = "");
  void PlayOneShot(const std::string& soundname, float delay, const std::string& channel = "");
  void Stop(const std::string& channel = "");
  void SetMute(bool mute, const std::string& channel = "");
  void MuteAll(bool mute);
  void SetVolume(float volume, const std::string& channel = "");

  LabelledContent::Items AudioClipList;
  platform::ContentHandle AddressableLoadHandle;
  std::map<std::string, platform::Ref<platform::AudioSource>> Channels;
  platform::Ref<platform::AudioSource> DefaultChannel;

 private:
  platform::AudioSource* GetChannel(const std::string& channelname) const;
  std::shared_ptr<platform::AudioClip> GetAudioClip(const std::string& soundname);
  platform::Routine DelayedOneShot(std::string soundname, float delay, std::string channel);

  static inline platform::Ref<AudioSystem> instance_;
};

}  // namespace toolkit
