/*
 * Turns play calls into voices on the current AudioDevice and remembers their ids: one for the
 * clip, a list for the one-shots. Each one-shot keeps its own scale, so a later volume or mute
 * change can be worked out again and sent to voices already playing.
 */
#include "platform/media/AudioSource.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  AudioDevice& device = AudioDevice::Current();
  // A one-shot's scale multiplies the source volume: at volume 0.5 and scale 0.5 it is heard at
  // 0.25.
  if (voice_ != 0) device.SetVolume(voice_, Heard(1.0f));
  for (const OneShot& shot : oneShots_) device.SetVolume(shot.voice, Heard(shot.scale));
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  // Muting leaves volume_ untouched; setting the same volume again sends 0, or the restored
  // levels, to the running voices.
  SetVolume(volume_);
}

void AudioSource::Play() {
  AudioDevice& device = AudioDevice::Current();
  // The old voice ends even when the checks below then start nothing.
  if (voice_ != 0) device.Stop(std::exchange(voice_, 0));
  if (clip == nullptr) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource: " + gameObject().name() + " is switched off and plays nothing");
    return;
  }
  voice_ = device.Start(*clip, Heard(1.0f), loop);
}

void AudioSource::Stop() {
  if (voice_ != 0) AudioDevice::Current().Stop(std::exchange(voice_, 0));
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource: " + gameObject().name() + " is switched off and plays nothing");
    return;
  }
  // Finished one-shots are dropped here, so the list does not grow with each call.
  Prune();
  const AudioDevice::VoiceId voice = AudioDevice::Current().Start(oneShot, Heard(volumeScale), false);
  if (voice != 0) oneShots_.push_back(OneShot{voice, volumeScale});
}

bool AudioSource::isPlaying() const { return voice_ != 0 && AudioDevice::Current().IsPlaying(voice_); }

std::size_t AudioSource::oneShotCount() const {
  Prune();
  return oneShots_.size();
}

void AudioSource::Prune() const {
  const AudioDevice& device = AudioDevice::Current();
  std::erase_if(oneShots_, [&device](const OneShot& shot) { return !device.IsPlaying(shot.voice); });
}

void AudioSource::StopAll() {
  AudioDevice& device = AudioDevice::Current();
  Stop();
  for (const OneShot& shot : oneShots_) device.Stop(shot.voice);
  oneShots_.clear();
}

}  // namespace platform
