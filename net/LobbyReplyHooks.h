#pragma once
// What the replies tell the menus: the main screen's login on a status reply, the
// player's name, maintenance, the developer harness and the scene loads. The lobby
// layer implements it; every call does nothing until it does.
#include <string>

#include "model/codec/Types.h"

namespace net {

class LobbyReplyHooks {
 public:
  virtual ~LobbyReplyHooks() = default;
  // Starts the login on a status reply; false when no main screen is there to do it.
  virtual bool MainScreenLogin() { return false; }
  virtual void MainScreenSetUserName(const model::Text& /*name*/) {}
  // A reply said the server is under maintenance (nothing of it was handled).
  virtual void ServerUnderMaintenance() {}
  // A join the player waits for on the match scene was refused and brought no table.
  virtual void JoinTableFailed(const std::string& /*status*/) {}
  // The developer harness.
  virtual void TestControllerLogin() {}
  virtual void TestControllerLoginComplete() {}
  // Loads "InnerGame" or "AllScreens"; the default asks the runtime.
  virtual bool HandlesSceneLoads() const { return false; }
  virtual void LoadScene(const std::string& /*name*/) {}
};

}  // namespace net
