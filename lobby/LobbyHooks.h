#pragma once
// What the network replies tell the menu scene: the main screen's login on a status
// reply, the player's name, maintenance, the developer harness's login. The account's replies are AccountHooks'
// (lobby/account/), the match flow's the match layer's own (MatchHooks); the app
// installs all three.
#include <string>

#include "net/LobbyReplyHooks.h"

namespace lobby {

class LobbyHooks : public net::LobbyReplyHooks {
 public:
  static constexpr const char* kTableGone = "Your friend's table is gone: your friend has left it.";
  static constexpr const char* kJoinFailed = "The table could not be joined: ";

  bool MainScreenLogin() override;
  void MainScreenSetUserName(const model::Text& name) override;
  void ServerUnderMaintenance() override;
  // The match scene's developer harness, where one is placed.
  void TestControllerLogin() override;
  void TestControllerLoginComplete() override;
  void JoinTableFailed(const std::string& status) override;
};

}  // namespace lobby
