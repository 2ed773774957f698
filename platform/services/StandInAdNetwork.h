#pragma once
// StandInAdNetwork: the ad network of desktop builds. Nothing leaves the machine: a
// rewarded ad "loads" one of the game's own generated videos and, shown, plays it
// over the whole window with a close button (StandInAdOverlay). It reports the reward
// only when the video played to its end; closed early, only the close. Without a
// video to play, every load fails with no fill; a banner never fills. Events arrive
// on its own thread.
#include <functional>
#include <memory>
#include <string>

#include "platform/media/VideoClip.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/ServiceThread.h"

namespace platform {

class StandInAdNetwork final : public AdNetwork {
 public:
  static constexpr const char* kNoFill = "No fill: the stand-in network has no video to play";
  static constexpr const char* kNoBanners = "No fill: the stand-in network serves no banners";
  using VideoSource = std::function<std::shared_ptr<VideoClip>()>;

  // name: for the log; videos: asked at each load (main thread) for the clip to play.
  StandInAdNetwork(std::string name, VideoSource videos);
  ~StandInAdNetwork() override;

  void Initialize(std::function<void()> onComplete) override;
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitID) override;
  std::shared_ptr<NetworkAd> CreateInterstitialAd(const std::string& unitID) override;
  std::shared_ptr<NetworkAd> CreateBannerAd(const std::string& unitID) override;

  bool initialized() const { return initialized_; }
  // Returns once everything posted to the network's thread before the call has run.
  void Flush();

 private:
  class Ad;

  std::string name_;
  VideoSource videos_;
  bool initialized_ = false;
  ServiceThread thread_;
};

}  // namespace platform
