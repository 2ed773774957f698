#pragma once
// NullAudioDevice: plays nothing and records what it was asked to play, for tests
// and runs without sound. Any bytes decode (into a clip without samples); a voice
// plays until it is stopped, or, when the clip has a length, until the test says
// that much time passed (Advance).
#include <map>
#include <string>
#include <vector>

#include "platform/media/AudioDevice.h"

namespace platform {

class NullAudioDevice final : public AudioDevice {
 public:
  struct Played {
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    VoiceId voice = 0;
  };

  std::shared_ptr<AudioClip> Decode(const std::string& bytes, const std::string& name, Status& status) override;
  VoiceId Start(const AudioClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;

  // Every voice started, in order.
  const std::vector<Played>& played() const { return played_; }
  // Names of the clips of the voices still playing, in start order.
  std::vector<std::string> Playing() const;
  float VolumeOf(VoiceId voice) const;
  // Ends the voices of clips with a length, once `seconds` more have passed.
  void Advance(float seconds);
  void Clear();

 private:
  struct Voice {
    std::string clip;
    float volume = 1.0f;
    float left = 0.0f;  // seconds; unused for loops and clips without a length
    bool timed = false;
  };
  std::vector<Played> played_;
  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace platform
