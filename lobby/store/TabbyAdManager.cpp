#include "lobby/store/TabbyAdManager.h"

#include "lobby/store/AdmobManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace lobby {
namespace {
platform::Ref<TabbyAdManager> gInstance;
}  // namespace

TabbyAdManager* TabbyAdManager::Instance() { return gInstance.get(); }

bool TabbyAdManager::Claim() {
  // The menu scene brings a copy each time it loads; the first one serves the run. The
  // staged start-up may reach a copy before its creation hook, so both ask.
  if (TabbyAdManager* live = Instance(); live != nullptr) {
    if (live == this) return true;
    runtime().Destroy(gameObject());
    return false;
  }
  gInstance = platform::Ref<TabbyAdManager>(this);
  match::RewardedAds::SetInstance(this);
  runtime().KeepAcrossLoads(gameObject());
  return true;
}

void TabbyAdManager::OnCreate() { Claim(); }

void TabbyAdManager::OnDestroy() {
  if (Instance() == this) {
    gInstance = {};
    match::RewardedAds::SetInstance(nullptr);
  }
  ChildDict::OnDestroy();
}

void TabbyAdManager::PreInit() { Claim(); }

void TabbyAdManager::ShowRewardedAds(Completed onCompleted, Error onError) {
  AdmobManager* driver = AdmobManager::instance();
  if (driver == nullptr) {
    if (onError) onError(kNoDriver);
    return;
  }
  onRewardedAdsCompleted = std::move(onCompleted);
  std::string whyNot;
  if (!driver->ShowRewardedAds(&whyNot) && onError) onError(whyNot);
}

void TabbyAdManager::RewardedAdsCompleted() {
  auto completed = std::move(onRewardedAdsCompleted);
  onRewardedAdsCompleted = nullptr;
  if (completed) completed();
}

}  // namespace lobby
