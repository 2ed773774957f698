#pragma once
// VideoSystem: the game's video service, built like AudioSystem over the video
// players in its object and below and the "Video" content label (no groups, no
// mute). Play loops; PlayOneShot plays once. A newer service takes over.
#include <map>
#include <memory>
#include <string>

#include "platform/content/ContentHandle.h"
#include "platform/core/Ref.h"
#include "platform/media/VideoClip.h"
#include "platform/media/VideoPlayer.h"
#include "toolkit/ComponentEx.h"
#include "toolkit/media/LabelledContent.h"

namespace toolkit {

class VideoSystem : public ComponentEx {
 public:
  static constexpr const char* kLabel = "Video";

  static VideoSystem* Instance() { return instance_.get(); }

  void PreInit() override;
  void OnDestroy() override;

  void Play(const std::string& videoname, const std::string& player = "");
  void PlayOneShot(const std::string& videoname, const std::string& player = "");
  void PlayOneShot(const std::string& videoname, float delay, const std::string& player = "");
  void Stop(const std::string& player = "");
  platform::VideoPlayer* GetPlayer(const std::string& playername) const;

  LabelledContent::Items VideoClipList;
  platform::ContentHandle AddressableLoadHandle;
  std::map<std::string, platform::Ref<platform::VideoPlayer>> Players;
  platform::Ref<platform::VideoPlayer> DefaultPlayer;

 private:
  std::shared_ptr<platform::VideoClip> GetVideoClip(const std::string& videoname) const;
  platform::Routine DelayedOneShot(std::string videoname, float delay, std::string player);

  static inline platform::Ref<VideoSystem> instance_;
};

}  // namespace toolkit
