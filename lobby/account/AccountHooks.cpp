/*
 * Passes account replies on to the screens that show their outcome. Each method looks its screen
 * up anew when a reply comes, and a lookup that gives null is passed over without an error.
 */
#include "lobby/account/AccountHooks.h"

#include "lobby/MainScreen.h"
#include "lobby/account/AccountBindingScreen.h"
#include "lobby/account/SettingScreen.h"
#include "toolkit/screens/GenericPopupScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

void AccountHooks::AccountBindingOnResponseLogin(const model::ResponseLogin& reply) {
  auto* binding = toolkit::UIScreenManager::TryFind<AccountBindingScreen>();
  // A waiting binding gets successes and refusals alike. The return keeps a refused binding from
  // also showing on the main screen's status line.
  if (binding != nullptr && binding->awaiting() != AccountBindingScreen::Awaiting::Nothing) {
    binding->OnResponseLogin(reply);
    return;
  }
  // A reply without a status becomes "", which is not "SUCCESS", so it is shown as a failed login.
  const std::string status = reply.responseStatus.value_or("");
  if (status == "SUCCESS") return;
  if (MainScreen* screen = toolkit::UIScreenManager::TryFind<MainScreen>()) screen->ShowLoginFailure(status);
}

void AccountHooks::AccountBindingOnResponseCheckLogin(const model::Ref<model::Player>& player) {
  if (auto* binding = toolkit::UIScreenManager::TryFind<AccountBindingScreen>()) binding->OnResponseCheckLogin(player);
}

void AccountHooks::AccountBindingOnCheckLoginFailed(const std::string& status) {
  if (auto* binding = toolkit::UIScreenManager::TryFind<AccountBindingScreen>()) binding->OnCheckLoginFailed(status);
}

void AccountHooks::SettingScreenUpdateUI() {
  if (auto* settings = toolkit::UIScreenManager::TryFind<SettingScreen>()) settings->UpdateUI();
}

void AccountHooks::ShowMessage(const std::string& text) {
  if (auto* box = toolkit::UIScreenManager::TryFind<toolkit::GenericPopupScreen>()) box->SetUp(text);
}

}  // namespace lobby
