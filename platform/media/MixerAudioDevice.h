#pragma once
// MixerAudioDevice: sound through SDL2_mixer. Each voice takes a mixer channel;
// channels are added (up to kMaxChannels) when every one is busy. Decoded clips
// hold the mixer open, so a clip that outlives the device is still freed safely.
#include <memory>
#include <vector>

#include "platform/media/AudioDevice.h"

namespace platform {

class MixerAudioDevice final : public AudioDevice {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kStartChannels = 16;
  static constexpr int kMaxChannels = 64;

  // Opens the default sound output (SDL_AUDIODRIVER picks the driver); null and a
  // failed `status` when there is none.
  static std::shared_ptr<MixerAudioDevice> Open(Status& status);
  ~MixerAudioDevice() override;

  std::shared_ptr<AudioClip> Decode(const std::string& bytes, const std::string& name, Status& status) override;
  VoiceId Start(const AudioClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;

 private:
  struct Session;
  explicit MixerAudioDevice(std::shared_ptr<Session> session);
  int ChannelOf(VoiceId voice) const;

  std::shared_ptr<Session> session_;
  std::vector<VoiceId> channelVoice_;  // by mixer channel: the voice it plays last
  VoiceId next_ = 1;
};

}  // namespace platform
