#pragma once
// AdmobManager: the ad driver. It initialises the first ad network, which serves the
// rewarded videos (and loads an interstitial that the game never shows), and the
// second, which only loads one interstitial placement. After every close a fresh
// rewarded ad is loaded, and a failed load is tried again a little later. The networks' events arrive on their threads and are
// handed to the main thread here. One object, kept across scene loads; a second
// driver destroys itself.
#include <memory>
#include <string>

#include "lobby/store/AdmobID.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/AdNetwork.h"

namespace lobby {

class AdmobManager : public platform::Component {
 public:
  static AdmobManager* instance();

  // The ids in use, copied from the AdmobID on this object when it starts.
  std::string AdmobIntertestialID;
  std::string AdmobRewardID;
  // The second network's game id and placement; Android's on this platform.
  std::string _androidGameId;
  std::string _iOSGameId;
  bool _testMode = true;
  std::string _gameId;
  std::string _androidAdUnitId = "Interstitial_Android";
  std::string _iOsAdUnitId = "Interstitial_iOS";
  std::string _adUnitId;

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDestroy() override;

  void RequestInterstitial();
  void RequestVideo();
  void loadAds();
  // Shows the rewarded ad when it has loaded; false, with the reason, when it cannot.
  bool ShowRewardedAds(std::string* whyNot);
  bool RewardedAdLoaded() const { return admobRewardedVideo && admobRewardedVideo->IsLoaded(); }

  // A rewarded ad that failed to load is asked for again after this long (game time).
  static constexpr float kReloadSeconds = 5.0f;

 private:
  // Runs `call` on the main thread while this driver lives.
  std::function<void()> OnMain(std::function<void(AdmobManager&)> call);

  std::shared_ptr<platform::RewardedAd> admobRewardedVideo;
  std::shared_ptr<platform::NetworkAd> interstitial;
  std::shared_ptr<platform::NetworkAd> secondInterstitial;
  std::string rewardedLoadError_;
  bool initialized_ = false;
};

}  // namespace lobby
