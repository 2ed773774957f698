#pragma once
// What the account's replies tell the menu scene: a login's or a login check's outcome
// reaches the binding screen while it awaits one (any other refused login the main
// screen's status line), the settings screen redraws after a login, and a refused
// name is said in the message box.
#include <string>

#include "net/AccountReplyHooks.h"

namespace lobby {

class AccountHooks : public net::AccountReplyHooks {
 public:
  void AccountBindingOnResponseLogin(const model::ResponseLogin& reply) override;
  void AccountBindingOnResponseCheckLogin(const model::Ref<model::Player>& player) override;
  void AccountBindingOnCheckLoginFailed(const std::string& status) override;
  void SettingScreenUpdateUI() override;
  void ShowMessage(const std::string& text) override;
};

}  // namespace lobby
