#pragma once
// The screens and the match flow that replies reach. They belong to the lobby and
// the match layers, which install their own hooks; until then every call does
// nothing (the values stay in the client model) and the match-flow routines end at
// once. A screen hook returns false when its screen is not registered.
#include <memory>
#include <string>
#include <vector>

#include "model/Match.h"
#include "model/MatchActionPrompt.h"
#include "model/Player.h"
#include "model/response/OtherPlayer.h"
#include "model/response/ResponseBotMatchEnd.h"
#include "model/response/ResponseLogin.h"
#include "model/response/ResponseMatchAction.h"
#include "model/response/ResponseMatchEnd.h"
#include "model/response/ResponseMatchEndWatchAd.h"
#include "platform/core/Routine.h"

namespace net {

class NetworkHooks {
 public:
  virtual ~NetworkHooks() = default;

  // --- the main screen ---
  // Starts the login on a status reply; false when no main screen is there to do it.
  virtual bool MainScreenLogin() { return false; }
  virtual void MainScreenSetUserName(const model::Text& /*name*/) {}
  virtual void SettingScreenUpdateUI() {}
  // A reply said the server is under maintenance (nothing of it was handled).
  virtual void ServerUnderMaintenance() {}

  // --- account binding ---
  virtual void AccountBindingOnResponseLogin(const model::ResponseLogin& /*reply*/) {}
  virtual void AccountBindingOnResponseCheckLogin(const model::Ref<model::Player>& /*player*/) {}

  // --- store, names, friends, rewards ---
  virtual void PurchaseFailed(const std::string& /*status*/) {}
  virtual void ShowMessage(const std::string& /*text*/) {}
  // The friends screen's refresh, started on the controller when that screen is registered.
  virtual bool HasFriendsListScreen() const { return false; }
  virtual platform::Routine RefreshFriendList() { return Done(); }
  virtual void FriendsPopulateSearchPlayers(const std::vector<model::Ref<model::OtherPlayer>>& /*players*/) {}
  virtual void FriendInviteReceived(const model::Ref<model::OtherPlayer>& /*from*/, const model::Text& /*lobbyID*/,
                                    const model::Text& /*tableID*/) {}
  virtual void GameEndWatchAdReward(const model::ResponseMatchEndWatchAd& /*reply*/) {}
  virtual void DailyLoginClaimed() {}

  // --- the developer harness ---
  virtual void TestControllerLogin() {}
  virtual void TestControllerLoginComplete() {}

  // --- scenes ---
  // Loads "InnerGame" or "AllScreens"; the default asks the runtime.
  virtual bool HandlesSceneLoads() const { return false; }
  virtual void LoadScene(const std::string& /*name*/) {}

  // --- the match flow ---
  virtual platform::Routine StartMatch(model::Ref<model::Match> /*match*/) { return Done(); }
  virtual platform::Routine JoinTable() { return Done(); }
  virtual platform::Routine SelfMove(model::Ref<model::ResponseMatchAction> /*reply*/) { return Done(); }
  virtual platform::Routine OpponentMove(model::Ref<model::ResponseMatchAction> /*reply*/) { return Done(); }
  virtual platform::Routine PromptMove(model::Ref<model::MatchActionPrompt> /*prompt*/) { return Done(); }
  virtual platform::Routine EndMatch(model::Ref<model::ResponseMatchEnd> /*reply*/) { return Done(); }
  virtual platform::Routine BotEndMatch(model::Ref<model::ResponseBotMatchEnd> /*reply*/) { return Done(); }
  // A queued match reply whose status is a failure; nothing of it was applied.
  virtual platform::Routine MatchReplyFailed(model::Ref<model::ResponseMessage> /*reply*/) { return Done(); }

 protected:
  static platform::Routine Done() { co_return; }
};

}  // namespace net
