#pragma once
// A runtime with the client model and the network controller in its first scene,
// device storage in a temporary folder, a manual watchdog clock and hooks that record
// what the screens would have been told.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/GameClientModel.h"
#include "net/NetworkController.h"
#include "net/NetworkHooks.h"
#include "platform/core/Runtime.h"
#include "platform/device/DeviceServices.h"

namespace net::testing {

struct RecordingHooks : LobbyReplyHooks, AccountReplyHooks, StoreReplyHooks, FriendsReplyHooks, MatchReplyHooks {
  bool mainScreen = false;  // answers MainScreenLogin
  bool loginOnStatus = false;  // the main screen's login: saved keys or a new guest
  int mainScreenLogins = 0;
  std::vector<std::string> scenes;
  std::vector<std::string> messages;
  std::vector<std::string> purchaseFailures;
  std::vector<std::string> joinFailures;
  std::vector<std::string> events;  // match replies handed over, in order
  std::vector<model::Text> loginMatches;  // the running match of each login reply told
  int invitations = 0;
  bool friendsScreen = false;  // answers HasFriendsListScreen
  std::vector<std::string> calls;  // the screen calls below, with what tells them apart

  bool HasFriendsListScreen() const override { return friendsScreen; }
  platform::Routine RefreshFriendList() override { return Record("RefreshFriendList"); }
  void FriendsPopulateSearchPlayers(const std::vector<model::Ref<model::OtherPlayer>>& players) override {
    calls.push_back("FriendsPopulateSearchPlayers:" + std::to_string(players.size()));
  }
  void GameEndWatchAdReward(const model::ResponseMatchEndWatchAd&) override { calls.push_back("GameEndWatchAdReward"); }
  void DailyLoginClaimed(const std::string& status) override { calls.push_back("DailyLoginClaimed " + status); }
  void AccountBindingOnResponseCheckLogin(const model::Ref<model::Player>& player) override {
    calls.push_back("CheckLogin:" + (player ? player->_id.value_or("") : std::string("none")));
  }
  void AccountBindingOnCheckLoginFailed(const std::string& status) override { calls.push_back("CheckLoginFailed:" + status); }
  platform::Routine StartMatch(model::Ref<model::Match> match) override {
    return Record("StartMatch:" + (match ? match->_id.value_or("") : std::string()));
  }
  platform::Routine JoinTable() override { return Record("JoinTable"); }
  bool Called(const std::string& call) const;

  bool MainScreenLogin() override;
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void PurchaseFailed(const std::string& status) override { purchaseFailures.push_back(status); }
  void JoinTableFailed(const std::string& status) override { joinFailures.push_back(status); }
  void FriendInviteReceived(const model::Ref<model::OtherPlayer>&, const model::Text&, const model::Text&) override {
    ++invitations;
  }
  bool HandlesSceneLoads() const override { return true; }
  void LoadScene(const std::string& name) override { scenes.push_back(name); }
  // A headless player: a successful reply is applied to the client model at once.
  void MatchReply(model::Ref<model::ResponseMessage> reply) override;
  bool takesLoginMatch = false;  // as a match scene playing the login's match would
  bool TakeLoginMatch(const model::Ref<model::Match>& match) override {
    loginMatches.push_back(match ? match->_id : model::Text{});
    return takesLoginMatch;
  }

 private:
  platform::Routine Record(std::string call);
};

class ControllerFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the first scene and runs one frame: model and controller are created.
  NetworkController& Start(GameSocketFactory factory, NetworkController::Deployment deployment);
  void Frame(float dt = 0.016f) { runtime_.Step(dt); }
  // Advances the watchdog clock, then runs one frame.
  void FrameAt(double millis);
  // Frames of 50 ms game time on the real clock until `done` or the real-time limit.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(8));
  GameClientModel& model() { return *GameClientModel::Instance(); }

  static std::chrono::steady_clock::time_point& ManualNow();

  // Set by a derived fixture's constructor: the device id, and a key-value store file.
  std::string deviceId_ = "device-under-test";
  bool fileStore_ = false;
  std::filesystem::path keyValueFile() const { return folder_ / "settings.sqlite3"; }

  std::filesystem::path folder_;
  std::unique_ptr<platform::DeviceServices> device_;
  std::shared_ptr<RecordingHooks> hooks_ = std::make_shared<RecordingHooks>();
  std::unique_ptr<platform::Runtime> runtimeHolder_ = std::make_unique<platform::Runtime>();
  platform::Runtime& runtime_ = *runtimeHolder_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
};

}  // namespace net::testing
