#pragma once
// What the gallery's loading overlay needs from the layers above: whether the
// logged-in player is there, and the new-player reward screens. The lobby installs
// its own hooks; until then no player is there, so the overlay stays up.
#include "toolkit/screens/UIScreenManager.h"

namespace toolkit {

class GalleryHooks {
 public:
  virtual ~GalleryHooks() = default;
  virtual bool PlayerIsThere() { return false; }
  virtual bool PlayerCanClaimNewPlayerReward() { return false; }
  // The daily-login pop-up, then the promotion in front of it.
  virtual void OpenNewPlayerRewardScreens() {
    UIScreenManager::PushScreen("DailyLoginPopup");
    UIScreenManager::PushScreen("PromoPopUp");
  }
};

}  // namespace toolkit
