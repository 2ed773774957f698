#pragma once
// AdManager: a sample of the first ad network, kept with the program but attached to
// no object and called by nothing (the game's ads go through TabbyAdManager and
// AdmobManager). Started, it initialises the network and shows a banner, an
// interstitial and a rewarded ad of the network's test units, each as soon as it has
// loaded. The network's events are handed to the main thread.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/services/AdNetwork.h"

namespace lobby {

class AdManager : public platform::Component {
 public:
  // The stand-in network's test units.
  static constexpr const char* kTestBannerID = "sandbox-test-banner";
  static constexpr const char* kTestInterstitialID = "sandbox-test-interstitial";
  static constexpr const char* kTestRewardedID = "sandbox-test-rewarded";

  void OnStart() override;

 private:
  // Loads `ad` and shows it once loaded; a failed load is logged.
  void ShowWhenLoaded(const std::shared_ptr<platform::NetworkAd>& ad, const std::string& what);
  std::function<void()> OnMain(std::function<void()> call);

  std::shared_ptr<platform::NetworkAd> banner_;
  std::shared_ptr<platform::NetworkAd> interstitial_;
  std::shared_ptr<platform::RewardedAd> rewarded_;
};

}  // namespace lobby
