/*
 * Imitates a sound output with two records: played_ keeps each start as it was asked for, while
 * voices_ holds only what still plays. Stop and Advance remove voices from the second and leave
 * the first alone.
 */
#include "platform/media/NullAudioDevice.h"

namespace platform {

std::shared_ptr<AudioClip> NullAudioDevice::Decode(const std::string&, const std::string& name, Status& status) {
  status = Status::Ok();
  return std::make_shared<AudioClip>(name, 0.0f, nullptr);
}

AudioDevice::VoiceId NullAudioDevice::Start(const AudioClip& clip, float volume, bool loop) {
  const VoiceId id = next_++;
  played_.push_back(Played{clip.name(), volume, loop, id});
  // Only an unlooped clip with a length runs out; clips from Decode have length 0 and play until
  // stopped.
  voices_[id] = Voice{clip.name(), volume, clip.length(), !loop && clip.length() > 0.0f};
  return id;
}

void NullAudioDevice::Stop(VoiceId voice) { voices_.erase(voice); }

void NullAudioDevice::SetVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const { return voices_.count(voice) != 0; }

std::vector<std::string> NullAudioDevice::Playing() const {
  std::vector<std::string> names;
  for (const auto& [id, voice] : voices_) names.push_back(voice.clip);
  return names;
}

float NullAudioDevice::VolumeOf(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0f : it->second.volume;
}

void NullAudioDevice::Advance(float seconds) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& voice = it->second;
    // A 1.5 second clip has 0.5 left after Advance(1.0) and ends at the next Advance(0.5).
    if (voice.timed) voice.left -= seconds;
    it = voice.timed && voice.left <= 0.0f ? voices_.erase(it) : std::next(it);
  }
}

void NullAudioDevice::Clear() {
  // next_ keeps counting, so ids from before match no later voice.
  played_.clear();
  voices_.clear();
}

}  // namespace platform
