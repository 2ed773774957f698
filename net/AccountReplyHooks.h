#pragma once
// What the replies tell the account screens: a login's or a login check's outcome for
// account binding, the settings screen after a login, and messages for the player
// (a refused name). Every call does nothing until the lobby implements it.
#include <string>

#include "model/Player.h"
#include "model/response/ResponseLogin.h"

namespace net {

class AccountReplyHooks {
 public:
  virtual ~AccountReplyHooks() = default;
  virtual void AccountBindingOnResponseLogin(const model::ResponseLogin& /*reply*/) {}
  virtual void AccountBindingOnResponseCheckLogin(const model::Ref<model::Player>& /*player*/) {}
  // A login check the server refused (a wrong password for a known login, an id it does not take).
  virtual void AccountBindingOnCheckLoginFailed(const std::string& /*status*/) {}
  virtual void SettingScreenUpdateUI() {}
  virtual void ShowMessage(const std::string& /*text*/) {}
};

}  // namespace net
