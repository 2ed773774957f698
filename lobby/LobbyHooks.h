#pragma once
// What the network replies tell the menu scene: the main screen's login on a status
// reply, the player's name or the refusal of a login, maintenance, and messages in
// the message box. The match flow's hooks are the match layer's own (MatchHooks);
// the app installs both.
#include <string>

#include "net/AccountReplyHooks.h"
#include "net/LobbyReplyHooks.h"

namespace lobby {

class LobbyHooks : public net::LobbyReplyHooks, public net::AccountReplyHooks {
 public:
  bool MainScreenLogin() override;
  void MainScreenSetUserName(const model::Text& name) override;
  void ShowMessage(const std::string& text) override;
  // A refused login reaches the main screen's status line.
  void AccountBindingOnResponseLogin(const model::ResponseLogin& reply) override;
  void ServerUnderMaintenance() override;
};

}  // namespace lobby
