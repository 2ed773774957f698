/*
 * Plays decoded clips on SDL2_mixer channels and maps the device's voice ids to them. Open starts
 * SDL audio and the mixer, Decode turns file bytes into a chunk in the output format, and Start
 * puts that chunk on a free channel. The other calls look the channel up by id, so an id whose
 * channel was taken over simply finds nothing.
 */
#include "platform/media/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {

// The open mixer; closed when the device and every clip it decoded are gone.
struct MixerAudioDevice::Session {
  // The output format as the mixer reports it; Decode needs it to work out lengths.
  int frequency = kFrequency;
  int channels = 2;
  int bytesPerSample = 2;
  ~Session() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

namespace {

int MixerVolume(float volume) {
  // Scales 0..1 to the mixer's whole steps, where the maximum is 128: 0.5 becomes 64.
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::shared_ptr<MixerAudioDevice> MixerAudioDevice::Open(Status& status) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    status = Status::Error("AUDIO_UNAVAILABLE", std::string("no sound output: ") + SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
    status = Status::Error("AUDIO_UNAVAILABLE", std::string("no sound output: ") + Mix_GetError());
    // No Session exists yet to close things, so what was started is undone by hand.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto session = std::make_shared<Session>();
  Uint16 format = 0;
  // The device may run at another rate or channel count than asked for, so the real values are
  // read back.
  Mix_QuerySpec(&session->frequency, &format, &session->channels);
  session->bytesPerSample = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  Mix_AllocateChannels(kStartChannels);
  status = Status::Ok();
  return std::shared_ptr<MixerAudioDevice>(new MixerAudioDevice(std::move(session)));
}

MixerAudioDevice::MixerAudioDevice(std::shared_ptr<Session> session)
    : session_(std::move(session)), channelVoice_(kStartChannels, 0) {}

// Stops every channel now, since clips still alive may keep the mixer open after the device is
// gone.
MixerAudioDevice::~MixerAudioDevice() { Mix_HaltChannel(-1); }

std::shared_ptr<AudioClip> MixerAudioDevice::Decode(const std::string& bytes, const std::string& name,
                                                    Status& status) {
  // The stream reads the caller's bytes in place, which is enough because loading finishes before
  // this returns; the 1 below makes the loader close it.
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = stream != nullptr ? Mix_LoadWAV_RW(stream, 1) : nullptr;
  if (chunk == nullptr) {
    status = Status::Error("AUDIO_BAD_CLIP", name + ": " + Mix_GetError());
    return nullptr;
  }
  const double frameBytes = static_cast<double>(session_->channels * session_->bytesPerSample);
  // Bytes divided by frame size and rate: 176400 bytes of 16-bit stereo at 44100 Hz are 4 bytes a
  // frame, so 1 second.
  const auto length = static_cast<float>(chunk->alen / frameBytes / session_->frequency);
  // The deleter holds the session, so the mixer cannot close before the chunk is freed.
  std::shared_ptr<void> native(chunk, [session = session_](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
  status = Status::Ok();
  return std::make_shared<AudioClip>(name, length, std::move(native));
}

AudioDevice::VoiceId MixerAudioDevice::Start(const AudioClip& clip, float volume, bool loop) {
  auto* chunk = static_cast<Mix_Chunk*>(clip.native().get());
  if (chunk == nullptr) {
    Log::Error("Audio: " + clip.name() + " was not decoded by this device");
    return 0;
  }
  // Channel -1 picks a free one; a loop count of -1 repeats without end and 0 plays once.
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 && static_cast<int>(channelVoice_.size()) < kMaxChannels) {
    // Doubles the channels, 16 to 32 to 64, then tries once more.
    const int more = std::min(kMaxChannels, static_cast<int>(channelVoice_.size()) * 2);
    Mix_AllocateChannels(more);
    channelVoice_.resize(static_cast<std::size_t>(more), 0);
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  if (channel < 0) {
    Log::Warning("Audio: every channel is busy, " + clip.name() + " dropped");
    return 0;
  }
  // A channel keeps the level its last voice left, so it is set on each start.
  Mix_Volume(channel, MixerVolume(volume));
  const VoiceId id = next_++;
  // Replaces the id of the voice that ended here, so the old id can no longer stop or change the
  // new sound.
  channelVoice_[static_cast<std::size_t>(channel)] = id;
  return id;
}

int MixerAudioDevice::ChannelOf(VoiceId voice) const {
  // 0 marks an unused entry in channelVoice_, so searching for it would match an idle channel.
  if (voice == 0) return -1;
  auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
  return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

void MixerAudioDevice::Stop(VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channelVoice_[static_cast<std::size_t>(channel)] = 0;
}

void MixerAudioDevice::SetVolume(VoiceId voice, float volume) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

bool MixerAudioDevice::IsPlaying(VoiceId voice) const {
  const int channel = ChannelOf(voice);
  // A voice that ends by itself keeps its entry, so the mixer must be asked as well.
  return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace platform
