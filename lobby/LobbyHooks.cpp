/*
 * Passes server replies on to what the current scene holds, the main screen or the developer
 * harness, looked up anew on each call. An absent target is skipped; MainScreenLogin also reports
 * it by returning false. JoinTableFailed goes further: it drops the pending join, words the
 * refusal and leads the player back to the menu scene.
 */
#include "lobby/LobbyHooks.h"

#include "lobby/MainScreen.h"
#include "match/TESTController.h"
#include "net/GameClientModel.h"
#include "net/NetworkController.h"
#include "platform/core/Log.h"
#include "toolkit/screens/GenericPopupScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

bool LobbyHooks::MainScreenLogin() {
  MainScreen* screen = toolkit::UIScreenManager::TryFind<MainScreen>();
  if (screen == nullptr) return false;
  screen->Login();
  return true;
}

void LobbyHooks::MainScreenSetUserName(const model::Text& name) {
  if (MainScreen* screen = toolkit::UIScreenManager::TryFind<MainScreen>()) screen->SetUserName(name.value_or(""));
}

void LobbyHooks::ServerUnderMaintenance() {
  if (MainScreen* screen = toolkit::UIScreenManager::TryFind<MainScreen>()) screen->ShowServerMaintenance();
}

void LobbyHooks::TestControllerLogin() {
  if (match::TESTController* harness = match::TESTController::Instance.get()) harness->Login();
}

void LobbyHooks::TestControllerLoginComplete() {
  if (match::TESTController* harness = match::TESTController::Instance.get()) harness->LoginComplete();
}

void LobbyHooks::JoinTableFailed(const std::string& status) {
  net::GameClientModel* model = net::GameClientModel::Instance();
  // Only a player still waiting for this join is sent back: the refusal of a decline
  // (the table closed meanwhile) leaves the menu or a running match as they are.
  if (model == nullptr || model->match()) return;
  // Both kinds of request are looked at before ClearCachedMatchData, because the wording below
  // still depends on which one was pending.
  const bool friendTable = model->cachedRequestJoinFriendTable() != nullptr;
  if (!friendTable && !model->cachedRequestJoinTable()) return;
  model->ClearCachedMatchData();
  // ERR_TABLE_NOT_FOUND gives kTableGone for a friend's table, but kJoinFailed followed by the
  // code for an ordinary one.
  const std::string text = friendTable && status == "ERR_TABLE_NOT_FOUND" ? kTableGone : kJoinFailed + status;
  platform::Log::Warning("LobbyHooks - the table could not be joined: " + status);
  auto toMenu = [] {
    if (net::NetworkController* network = net::NetworkController::Instance()) {
      network->LoadScene(net::NetworkController::kAllScreensScene);
    }
  };
  // With a popup the menu loads once the player confirms; without one it loads at once.
  if (auto* box = toolkit::UIScreenManager::TryFind<toolkit::GenericPopupScreen>()) {
    box->SetUp(text, [toMenu] {
      toolkit::UIScreenManager::PopScreen();
      toMenu();
    });
  } else {
    toMenu();
  }
}

}  // namespace lobby
