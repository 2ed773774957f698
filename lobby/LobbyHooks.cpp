/*
 * Passes network events on to screens that are looked up at each call, so no screen pointer is
 * kept between calls. When the screen is not found, the event is dropped.
 */
#include "lobby/LobbyHooks.h"

#include "lobby/MainScreen.h"
#include "toolkit/screens/GenericPopupScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

bool LobbyHooks::MainScreenLogin() {
  MainScreen* screen = toolkit::UIScreenManager::TryFind<MainScreen>();
  if (screen == nullptr) return false;
  screen->Login();
  // True means that the screen was found and asked; Login itself does nothing without a network
  // controller.
  return true;
}

void LobbyHooks::MainScreenSetUserName(const model::Text& name) {
  if (MainScreen* screen = toolkit::UIScreenManager::TryFind<MainScreen>()) screen->SetUserName(name.value_or(""));
}

void LobbyHooks::AccountBindingOnResponseLogin(const model::ResponseLogin& reply) {
  const std::string status = reply.responseStatus.value_or("");
  // Success leaves the status line alone; MainScreen::PlayerUpdated clears it when the player
  // arrives.
  if (status == "SUCCESS") return;
  if (MainScreen* screen = toolkit::UIScreenManager::TryFind<MainScreen>()) screen->ShowLoginFailure(status);
}

void LobbyHooks::ServerUnderMaintenance() {
  if (MainScreen* screen = toolkit::UIScreenManager::TryFind<MainScreen>()) screen->ShowServerMaintenance();
}

void LobbyHooks::ShowMessage(const std::string& text) {
  if (auto* box = toolkit::UIScreenManager::TryFind<toolkit::GenericPopupScreen>()) box->SetUp(text);
}

}  // namespace lobby
