#pragma once
// The rewarded-ad network: initialised once, then ads are created for a unit id,
// loaded and shown. Each ad's events arrive on the network's own thread; subscribe
// before Load. A rewarded ad reports the reward only when it was watched to the end,
// and always reports its close. Interstitials and banners load like rewarded ads.
#include <functional>
#include <memory>
#include <string>

namespace platform {

class NetworkAd {
 public:
  virtual ~NetworkAd() = default;
  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& error)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;

  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  // Main thread; nothing when not loaded. An ad is shown once.
  virtual void Show() = 0;
};

class RewardedAd : public NetworkAd {
 public:
  std::function<void()> OnUserEarnedReward;
};

// The game drives two networks: the first serves its rewarded ads, the second only
// loads one interstitial placement.
enum class AdNetworkSlot { First = 0, Second = 1 };

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitID) = 0;
  virtual std::shared_ptr<NetworkAd> CreateInterstitialAd(const std::string& unitID) = 0;
  virtual std::shared_ptr<NetworkAd> CreateBannerAd(const std::string& unitID) = 0;

  // The network of this run in that slot; null when the platform has none.
  static AdNetwork* Current(AdNetworkSlot slot = AdNetworkSlot::First);
  static void SetCurrent(AdNetwork* network, AdNetworkSlot slot = AdNetworkSlot::First);
};

}  // namespace platform
