#pragma once
// AudioDevice: where sounds are decoded and heard. A voice is one clip playing,
// alone or over others; audio sources start and stop voices. The process has one
// device at a time: the SDL mixer in the game, NullAudioDevice in tests, with
// --headless, or when no sound output could be opened (the game goes on silent).
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Status.h"
#include "platform/media/AudioClip.h"

namespace platform {

class AudioDevice {
 public:
  using VoiceId = std::uint64_t;  // 0: no voice

  virtual ~AudioDevice() = default;

  // A WAV or Ogg Vorbis file held in memory; null and a failed `status` when it
  // cannot be decoded.
  virtual std::shared_ptr<AudioClip> Decode(const std::string& bytes, const std::string& name, Status& status) = 0;
  // Starts `clip` at `volume` (0..1), over whatever plays; 0 when it cannot.
  virtual VoiceId Start(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // False once the voice has ended or was stopped.
  virtual bool IsPlaying(VoiceId voice) const = 0;

  // The device sources play through; a NullAudioDevice until one is installed.
  static AudioDevice& Current();
  // Installs `device` (null puts a fresh NullAudioDevice back); returns the previous one.
  static std::shared_ptr<AudioDevice> Install(std::shared_ptr<AudioDevice> device);
};

}  // namespace platform
