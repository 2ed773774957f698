#pragma once
// What the gallery's loading overlay asks of the lobby: the logged-in player of
// the client model, and whether that player may claim the new-player reward. The
// reward's screens open only in a scene that has the daily-login screen: the
// promotion stands in front of it, and without it the reward cannot be claimed.
#include "toolkit/content/GalleryHooks.h"

namespace lobby {

class LobbyGalleryHooks : public toolkit::GalleryHooks {
 public:
  bool PlayerIsThere() override;
  bool PlayerCanClaimNewPlayerReward() override;
  void OpenNewPlayerRewardScreens() override;
};

}  // namespace lobby
