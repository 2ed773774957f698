/*
 * Plays named clips on named players for the whole game. PreInit gathers the players at once and
 * starts a routine that loads the labelled clips, so a clip can be played only after that routine
 * has listed it. Each play call looks up the player, then the clip, and sets clip and looping
 * before it starts the player. OnDestroy stops the players before it releases the content they
 * were showing.
 */
#include "toolkit/media/VideoSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "toolkit/media/MediaOutputs.h"

namespace toolkit {

namespace {

std::string VideoNameOf(const platform::ContentHandle::Item& item) {
  // The exact type is tested first because the static cast does no check of its own.
  if (item.type == typeid(platform::VideoClip)) return std::static_pointer_cast<platform::VideoClip>(item.value)->name();
  return "";
}

}  // namespace

void VideoSystem::PreInit() {
  if (VideoSystem* older = Instance(); older != nullptr && older != this) runtime().Destroy(older->gameObject());
  instance_ = this;
  runtime().KeepAcrossLoads(gameObject());
  MediaOutputs::Collect(gameObject(), Players, DefaultPlayer);
  StartRoutine(LabelledContent::Load(kLabel, "VideoSystem", &VideoNameOf, VideoClipList, AddressableLoadHandle));
}

void VideoSystem::OnDestroy() {
  // Players let go of their clips before the handle is released, so none is still showing that
  // content; destroyed players are skipped.
  for (auto& [name, player] : Players) {
    if (platform::VideoPlayer* p = player.get()) {
      p->Stop();
      p->clip = nullptr;
    }
  }
  Players.clear();
  VideoClipList.clear();
  DefaultPlayer = nullptr;
  AddressableLoadHandle.Release();
  // When a newer instance has already taken over, the older one's end must not clear the newer
  // one's entry.
  if (instance_.get() == this) instance_ = nullptr;
}

platform::VideoPlayer* VideoSystem::GetPlayer(const std::string& playername) const {
  return MediaOutputs::Find(Players, DefaultPlayer, playername, "VideoSystem", "player");
}

std::shared_ptr<platform::VideoClip> VideoSystem::GetVideoClip(const std::string& videoname) const {
  auto it = VideoClipList.find(videoname);
  if (it == VideoClipList.end()) {
    platform::Log::Error("VideoSystem: Cannot find VideoClip " + videoname);
    return nullptr;
  }
  if (it->second.type == typeid(platform::VideoClip)) {
    return std::static_pointer_cast<platform::VideoClip>(it->second.value);
  }
  platform::Log::Error("VideoSystem: Unknown VideoObj");
  return nullptr;
}

void VideoSystem::Play(const std::string& videoname, const std::string& player) {
  platform::VideoPlayer* output = GetPlayer(player);
  if (output == nullptr) return;
  std::shared_ptr<platform::VideoClip> clip = GetVideoClip(videoname);
  if (clip == nullptr) return;
  output->clip = std::move(clip);
  output->isLooping = true;
  output->Play();
}

void VideoSystem::PlayOneShot(const std::string& videoname, const std::string& player) {
  platform::VideoPlayer* output = GetPlayer(player);
  if (output == nullptr) return;
  std::shared_ptr<platform::VideoClip> clip = GetVideoClip(videoname);
  // GetVideoClip has already logged its own error, so a miss here leaves two.
  if (clip == nullptr) {
    platform::Log::Error("video [" + videoname + "] not found");
    return;
  }
  output->clip = std::move(clip);
  output->isLooping = false;
  output->Play();
}

void VideoSystem::PlayOneShot(const std::string& videoname, float delay, const std::string& player) {
  StartRoutine(DelayedOneShot(videoname, delay, player));
}

// The strings are taken by value because the coroutine outlives the caller's arguments. Player and
// clip are looked up only after the wait, and Stop does not cancel a start that is still waiting.
platform::Routine VideoSystem::DelayedOneShot(std::string videoname, float delay, std::string player) {
  co_await platform::WaitForSeconds{delay};
  PlayOneShot(videoname, player);
}

void VideoSystem::Stop(const std::string& player) {
  if (platform::VideoPlayer* output = GetPlayer(player)) output->Stop();
}

}  // namespace toolkit
