#pragma once
// TabbyAdManager: the game's facade for rewarded ads. One call shows a rewarded video
// through the ad driver and runs the caller's completion, on the main thread, once the
// player has earned the reward; the coin shop's watch-an-ad offer and the result
// screen's coin doubling use it. One object, kept across scene loads.
#include <functional>
#include <string>

#include "match/RewardedAds.h"
#include "toolkit/ChildDict.h"

namespace lobby {

class TabbyAdManager : public toolkit::ChildDict, public match::RewardedAds {
 public:
  static constexpr const char* kNoDriver = "AdmobManager not initialized";

  static TabbyAdManager* Instance();

  // The completion of the last ShowRewardedAds; it stays when an ad is closed early.
  std::function<void()> onRewardedAdsCompleted;

  void OnCreate() override;
  void OnDestroy() override;
  void PreInit() override;

  // Replaces any earlier completion. onError gets the reason no ad can play.
  void ShowRewardedAds(Completed onCompleted, Error onError) override;
  // Runs the stored completion once and forgets it.
  void RewardedAdsCompleted();
 private:
  // True when this is the run's manager; a copy destroys itself.
  bool Claim();
};

}  // namespace lobby
