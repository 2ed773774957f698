/*
 * Plays sounds by name on named channels, for the game and for button clicks. PreInit makes this
 * object the current service, collects the channels and starts a routine that fills AudioClipList
 * while the game runs on. A play request then finds the channel, stops there if it is missing or
 * muted, and only afterwards resolves the name to a clip. OnDestroy gives the clips and the load
 * handle back.
 */
#include "toolkit/media/AudioSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "toolkit/ChildDict.h"
#include "toolkit/media/AudioClipGroup.h"
#include "toolkit/media/ButtonAudio.h"
#include "toolkit/media/MediaOutputs.h"

namespace toolkit {

void AudioSystem::SetButtonAudio() {
  ChildDict::SetButtonAudioNameOverride(kButtonSound);
  ChildDict::SetButtonHasAudioOverride(&ButtonHasAudio);
}

bool AudioSystem::ButtonHasAudio(const platform::GameObject& object) {
  return object.GetComponent<ButtonAudio>() != nullptr;
}

namespace {

// Items hold their value without its type, so the type is checked before each cast. An empty name
// makes the loader leave the item out.
std::string SoundNameOf(const platform::ContentHandle::Item& item) {
  if (item.type == typeid(platform::AudioClip)) return std::static_pointer_cast<platform::AudioClip>(item.value)->name();
  if (item.type == typeid(AudioClipGroup)) return std::static_pointer_cast<AudioClipGroup>(item.value)->name;
  return "";
}

}  // namespace

void AudioSystem::PreInit() {
  // The older service goes first, so that one object at a time holds the role.
  if (AudioSystem* older = Instance(); older != nullptr && older != this) runtime().Destroy(older->gameObject());
  instance_ = this;
  runtime().KeepAcrossLoads(gameObject());
  MediaOutputs::Collect(gameObject(), Channels, DefaultChannel);
  // Runs over several frames; a sound asked for before its asset arrives is logged as not found.
  StartRoutine(LabelledContent::Load(kLabel, "AudioSystem", &SoundNameOf, AudioClipList, AddressableLoadHandle));
  // Clicks sound through whichever service is newest at the time.
  ChildDict::SetButtonAudioPlayOverride([](const std::string& soundName) {
    if (AudioSystem* service = Instance()) service->Play(soundName, "");
  });
}

void AudioSystem::OnDestroy() {
  // The sources let go of their clips before the list and the handle do, so no channel still holds
  // one after the release.
  for (auto& [name, channel] : Channels) {
    if (platform::AudioSource* source = channel.get()) source->clip = nullptr;
  }
  Channels.clear();
  AudioClipList.clear();
  DefaultChannel = nullptr;
  AddressableLoadHandle.Release();
  // A newer service may already have taken the role, and must not be cleared by the older one's
  // end.
  if (instance_.get() == this) instance_ = nullptr;
}

platform::AudioSource* AudioSystem::GetChannel(const std::string& channelname) const {
  return MediaOutputs::Find(Channels, DefaultChannel, channelname, "AudioSystem", "channel");
}

// Gives null for an unknown name, which is logged, and for an empty group, which is not. A group
// is picked from anew at each call.
std::shared_ptr<platform::AudioClip> AudioSystem::GetAudioClip(const std::string& soundname) {
  auto it = AudioClipList.find(soundname);
  if (it == AudioClipList.end()) {
    platform::Log::Error("AudioSystem: Cannot find AudioClip " + soundname);
    return nullptr;
  }
  const platform::ContentHandle::Item& item = it->second;
  if (item.type == typeid(platform::AudioClip)) return std::static_pointer_cast<platform::AudioClip>(item.value);
  if (item.type == typeid(AudioClipGroup)) {
    return std::static_pointer_cast<AudioClipGroup>(item.value)->PickAny(runtime().random());
  }
  platform::Log::Error("AudioSystem: Unknown audioObj");
  return nullptr;
}

void AudioSystem::Play(const std::string& soundname, const std::string& channel) {
  platform::AudioSource* source = GetChannel(channel);
  // A sound asked for while the channel is muted is dropped, so it does not turn up when the mute
  // ends.
  if (source == nullptr || source->mute()) return;
  std::shared_ptr<platform::AudioClip> clip = GetAudioClip(soundname);
  if (clip == nullptr) return;
  source->clip = std::move(clip);
  source->Play();
}

void AudioSystem::PlayOneShot(const std::string& soundname, const std::string& channel) {
  platform::AudioSource* source = GetChannel(channel);
  if (source == nullptr || source->mute()) return;
  std::shared_ptr<platform::AudioClip> clip = GetAudioClip(soundname);
  if (clip == nullptr) {
    // For an empty group this is the only line logged.
    platform::Log::Error("Sound [" + soundname + "] not found");
    return;
  }
  source->PlayOneShot(*clip);
}

void AudioSystem::PlayOneShot(const std::string& soundname, float delay, const std::string& channel) {
  StartRoutine(DelayedOneShot(soundname, delay, channel));
}

// Takes its strings by value, since the caller's may be gone when the wait ends. Channel, mute and
// clip are looked up after the delay, so a mute set meanwhile silences the sound.
platform::Routine AudioSystem::DelayedOneShot(std::string soundname, float delay, std::string channel) {
  co_await platform::WaitForSeconds{delay};
  PlayOneShot(soundname, channel);
}

void AudioSystem::Stop(const std::string& channel) {
  if (platform::AudioSource* source = GetChannel(channel)) source->Stop();
}

void AudioSystem::SetMute(bool mute, const std::string& channel) {
  if (platform::AudioSource* source = GetChannel(channel)) source->SetMute(mute);
}

void AudioSystem::MuteAll(bool mute) {
  for (auto& [name, channel] : Channels) {
    if (platform::AudioSource* source = channel.get()) source->SetMute(mute);
  }
}

void AudioSystem::SetVolume(float volume, const std::string& channel) {
  if (platform::AudioSource* source = GetChannel(channel)) source->SetVolume(volume);
}

}  // namespace toolkit
