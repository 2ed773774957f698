#pragma once
// AudioSource: a sound output on an object. It plays one clip at a time (Play
// replaces it) and any number of one-shots over it, all at its volume; a muted
// source keeps time but is not heard. Switching it off or destroying it stops it.
// Voices go to the current AudioDevice.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioDevice.h"

namespace platform {

class AudioSource final : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;

  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  // The clip from its start (stopping what the clip played before).
  void Play();
  void Stop();
  // `oneShot` over whatever plays, at volume × volumeScale.
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
  // True while the clip (not a one-shot) plays.
  bool isPlaying() const;
  // One-shots still playing.
  std::size_t oneShotCount() const;

  void OnDisable() override { StopAll(); }
  void OnDestroy() override { StopAll(); }

 private:
  struct OneShot {
    AudioDevice::VoiceId voice;
    float scale;
  };
  float Heard(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
  void StopAll();
  void Prune() const;

  float volume_ = 1.0f;
  bool mute_ = false;
  AudioDevice::VoiceId voice_ = 0;
  mutable std::vector<OneShot> oneShots_;
};

}  // namespace platform
