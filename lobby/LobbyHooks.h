#pragma once
// What the network replies tell the menu scene: the main screen's login on a status
// reply, the player's name or the refusal of a login, and messages in the message
// box.
#include <string>

#include "net/NetworkHooks.h"

namespace lobby {

class LobbyHooks : public net::NetworkHooks {
 public:
  bool MainScreenLogin() override;
  void MainScreenSetUserName(const model::Text& name) override;
  void ShowMessage(const std::string& text) override;
  // A refused login reaches the main screen's status line.
  void AccountBindingOnResponseLogin(const model::ResponseLogin& reply) override;
  void ServerUnderMaintenance() override;
};

}  // namespace lobby
