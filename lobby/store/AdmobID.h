#pragma once
// AdmobID: the first ad network's unit ids, set on the ad driver's object. The ids in
// use are the Android ones, or their test ones when testAds is set, on every platform.
#include <string>

#include "platform/core/Component.h"

namespace lobby {

class AdmobID : public platform::Component {
 public:
  bool testAds = true;
  std::string AndroidAdmobBannerID, AndroidAdmobBigBannerID, AndroidAdmobIntertestialID, AndroidAdmobRewardID;
  std::string TestAndroidAdmobBannerID, TestAndroidAdmobBigBannerID, TestAndroidAdmobIntertestialID,
      TestAndroidAdmobRewardID;

  const std::string& AdmobBannerID() const { return testAds ? TestAndroidAdmobBannerID : AndroidAdmobBannerID; }
  const std::string& AdmobBigBannerID() const { return testAds ? TestAndroidAdmobBigBannerID : AndroidAdmobBigBannerID; }
  const std::string& AdmobIntertestialID() const {
    return testAds ? TestAndroidAdmobIntertestialID : AndroidAdmobIntertestialID;
  }
  const std::string& AdmobRewardID() const { return testAds ? TestAndroidAdmobRewardID : AndroidAdmobRewardID; }
};

}  // namespace lobby
