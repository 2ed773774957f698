#include "lobby/LobbyHooks.h"

#include "lobby/MainScreen.h"
#include "match/TESTController.h"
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

}  // namespace lobby
