/*
 * Answers the gallery overlay from the client model, asked anew on each call, so a missing model
 * or player simply reads as no.
 */
#include "lobby/LobbyGalleryHooks.h"

#include "net/GameClientModel.h"
#include "platform/core/Log.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

bool LobbyGalleryHooks::PlayerIsThere() {
  const net::GameClientModel* model = net::GameClientModel::Instance();
  return model != nullptr && model->player() != nullptr;
}

bool LobbyGalleryHooks::PlayerCanClaimNewPlayerReward() {
  const net::GameClientModel* model = net::GameClientModel::Instance();
  return model != nullptr && model->player() != nullptr && model->player()->playerCanClaimNewPlayerReward;
}

void LobbyGalleryHooks::OpenNewPlayerRewardScreens() {
  if (!toolkit::UIScreenManager::Has("DailyLoginPopup")) {
    platform::Log::Info("LobbyGalleryHooks - no daily-login screen in this scene; the new-player reward waits");
    return;
  }
  // Reached only when the daily-login screen exists; the opening itself is the base class's work.
  GalleryHooks::OpenNewPlayerRewardScreens();
}

}  // namespace lobby
