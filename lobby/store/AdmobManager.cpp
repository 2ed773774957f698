/*
 * Drives both ad networks from one surviving component. OnCreate settles which component is the
 * driver, OnEnable initialises the networks, and OnStart copies the ids before it makes the first
 * requests. From then on the rewarded ad renews itself: a close or a failed load leads back to
 * RequestVideo, which puts a new ad in admobRewardedVideo.
 */
#include "lobby/store/AdmobManager.h"

#include "lobby/store/TabbyAdManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace lobby {
namespace {
platform::Ref<AdmobManager> gInstance;
}  // namespace

AdmobManager* AdmobManager::instance() { return gInstance.get(); }

// The driver is looked up when the posted task runs, not when the event arrives, so a driver
// destroyed in between is not called.
std::function<void()> AdmobManager::OnMain(std::function<void(AdmobManager&)> call) {
  return [queue = runtime().primaryQueueShared(), self = platform::Ref<AdmobManager>(this), call = std::move(call)] {
    queue->Post([self, call] {
      if (AdmobManager* driver = self.get()) call(*driver);
    });
  };
}

void AdmobManager::OnCreate() {
  // A second driver leaves gInstance as it is, and the instance() checks in OnEnable and OnStart
  // then keep it from initialising or requesting anything.
  if (AdmobManager* live = instance(); live != nullptr && live != this) {
    runtime().Destroy(gameObject());
    return;
  }
  gInstance = platform::Ref<AdmobManager>(this);
  runtime().KeepAcrossLoads(gameObject());
  _adUnitId = _androidAdUnitId;
}

void AdmobManager::OnDestroy() {
  // The end of a duplicate must not clear the reference to the live driver.
  if (instance() == this) gInstance = {};
}

void AdmobManager::OnEnable() {
  if (instance() != this || initialized_) return;
  initialized_ = true;
  if (platform::AdNetwork* first = platform::AdNetwork::Current()) first->Initialize([] {});
  _gameId = _androidGameId;
  if (platform::AdNetwork* second = platform::AdNetwork::Current(platform::AdNetworkSlot::Second)) {
    platform::Log::Info("AdmobManager - second network: game " + _gameId + (_testMode ? " in test mode" : ""));
    second->Initialize([] { platform::Log::Info("AdmobManager - second network initialised"); });
  }
}

void AdmobManager::OnStart() {
  if (instance() != this) return;
  if (const auto* ids = GetComponent<AdmobID>()) {
    AdmobIntertestialID = ids->AdmobIntertestialID();
    AdmobRewardID = ids->AdmobRewardID();
  }
  RequestInterstitial();
  RequestVideo();
  loadAds();
}

void AdmobManager::RequestVideo() {
  platform::AdNetwork* network = platform::AdNetwork::Current();
  if (network == nullptr) return;
  // ShowRewardedAds reads an empty error as a load still under way, so the last failure is cleared
  // before the new request.
  rewardedLoadError_.clear();
  admobRewardedVideo = network->CreateRewardedAd(AdmobRewardID);
  std::weak_ptr<platform::RewardedAd> ad = admobRewardedVideo;
  auto failed = [queue = runtime().primaryQueueShared(), self = platform::Ref<AdmobManager>(this), ad](
                    const std::string& error) {
    queue->Post([self, ad, error] {
      AdmobManager* driver = self.get();
      // Only a failure of the current ad counts; if RequestVideo has replaced it meanwhile, the
      // old error is dropped.
      if (driver == nullptr || driver->admobRewardedVideo != ad.lock()) return;
      driver->rewardedLoadError_ = error;
      driver->runtime().Delay(kReloadSeconds, [self, ad] {
        AdmobManager* later = self.get();
        // Checked again after the wait. If the load fails at 0 s and the player taps at 2 s,
        // ShowRewardedAds has already requested another ad, so the retry due at 5 s does nothing.
        if (later != nullptr && later->admobRewardedVideo == ad.lock()) later->RequestVideo();
      }, platform::Ref<platform::Object>(driver));
    });
  };
  admobRewardedVideo->OnAdFailedToLoad = failed;
  admobRewardedVideo->OnAdClosed = OnMain([](AdmobManager& driver) { driver.RequestVideo(); });
  admobRewardedVideo->OnUserEarnedReward = OnMain([](AdmobManager&) {
    if (TabbyAdManager* ads = TabbyAdManager::Instance()) ads->RewardedAdsCompleted();
  });
  admobRewardedVideo->Load();
}

void AdmobManager::RequestInterstitial() {
  platform::AdNetwork* network = platform::AdNetwork::Current();
  if (network == nullptr) return;
  interstitial = network->CreateInterstitialAd(AdmobIntertestialID);
  interstitial->Load();
}

void AdmobManager::loadAds() {
  platform::AdNetwork* network = platform::AdNetwork::Current(platform::AdNetworkSlot::Second);
  if (network == nullptr) return;
  secondInterstitial = network->CreateInterstitialAd(_adUnitId);
  const std::string unit = _adUnitId;
  secondInterstitial->OnAdFailedToLoad = [unit](const std::string& error) {
    platform::Log::Info("Error loading Ad Unit: " + unit + " - " + error);
  };
  secondInterstitial->Load();
}

bool AdmobManager::ShowRewardedAds(std::string* whyNot) {
  if (admobRewardedVideo && admobRewardedVideo->IsLoaded()) {
    admobRewardedVideo->Show();
    return true;
  }
  // The reason is written before the retry below, because RequestVideo clears rewardedLoadError_.
  // After an error "timeout" the caller gets "no ad could be loaded (timeout)"; a second tap
  // during the new load is told that the ad is still loading.
  if (whyNot != nullptr) {
    *whyNot = !admobRewardedVideo ? std::string("no ad network is available")
              : rewardedLoadError_.empty() ? std::string("the ad is still loading, try again in a moment")
                                          : "no ad could be loaded (" + rewardedLoadError_ + ")";
  }
  // A failed load is tried again, so that the player may try again.
  if (admobRewardedVideo && !rewardedLoadError_.empty()) RequestVideo();
  return false;
}

}  // namespace lobby
