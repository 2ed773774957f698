/*
 * Loads three sample ads when the component starts and shows each one on its own loaded event.
 * OnStart creates the ads, and ShowWhenLoaded attaches the handlers before it asks for the load,
 * so that no early event is missed. Handlers reach the main thread by posting to the runtime's
 * primary queue.
 */
#include "lobby/store/AdManager.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace lobby {

// A Ref is captured instead of the raw this, so an event that arrives after the component is gone
// is dropped.
std::function<void()> AdManager::OnMain(std::function<void()> call) {
  return [queue = runtime().primaryQueueShared(), self = platform::Ref<AdManager>(this), call = std::move(call)] {
    queue->Post([self, call] {
      if (self.get() != nullptr) call();
    });
  };
}

void AdManager::OnStart() {
  platform::AdNetwork* network = platform::AdNetwork::Current();
  if (network == nullptr) {
    platform::Log::Warning("AdManager - no ad network on this platform");
    return;
  }
  network->Initialize(OnMain([] { platform::Log::Info("AdManager - ad network initialised"); }));
  banner_ = network->CreateBannerAd(kTestBannerID);
  interstitial_ = network->CreateInterstitialAd(kTestInterstitialID);
  rewarded_ = network->CreateRewardedAd(kTestRewardedID);
  rewarded_->OnUserEarnedReward = OnMain([] { platform::Log::Info("AdManager - rewarded ad: reward earned"); });
  ShowWhenLoaded(banner_, "banner");
  ShowWhenLoaded(interstitial_, "interstitial");
  ShowWhenLoaded(rewarded_, "rewarded ad");
}

void AdManager::ShowWhenLoaded(const std::shared_ptr<platform::NetworkAd>& ad, const std::string& what) {
  // The ad owns the handler set below; a shared_ptr to the ad inside it would form a cycle and
  // never free the ad.
  std::weak_ptr<platform::NetworkAd> weak = ad;
  ad->OnAdLoaded = OnMain([weak, what] {
    if (const auto loaded = weak.lock()) {
      platform::Log::Info("AdManager - " + what + " loaded, showing it");
      loaded->Show();
    }
  });
  // OnMain takes only calls without arguments, so this handler posts by itself to carry the error
  // text.
  ad->OnAdFailedToLoad = [queue = runtime().primaryQueueShared(), what](const std::string& error) {
    queue->Post([what, error] { platform::Log::Warning("AdManager - " + what + " failed to load: " + error); });
  };
  ad->Load();
}

}  // namespace lobby
