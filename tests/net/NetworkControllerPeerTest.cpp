// The controller against the real Socket.IO 2 peer (tests/peer, with game.js's
// replies): connection, status, logins, every request of the catalogue and the
// routing of its reply, pushed replies, reconnection and a restarted server.
#include <gtest/gtest.h>


#include "FastSocketOptions.h"
#include "NetworkControllerFixture.h"
#include "PeerProcess.h"
#include "model/codec/CodecUtil.h"
#include "model/request/RequestAddFriend.h"
#include "model/request/RequestBotMatchEnd.h"
#include "model/request/RequestClaimNewPlayerReward.h"
#include "model/request/RequestExchangeCurrency.h"
#include "model/request/RequestFriendTableInvite.h"
#include "model/request/RequestGetFriends.h"
#include "model/request/RequestGetRecentOpponents.h"
#include "model/request/RequestJoinFriendTable.h"
#include "model/request/RequestJoinTable.h"
#include "model/request/RequestLeaveTable.h"
#include "model/request/RequestLogin.h"
#include "model/request/RequestMatchAction.h"
#include "model/request/RequestMatchEndWatchAd.h"
#include "model/request/RequestPlayerCurrencyExchanges.h"
#include "model/request/RequestPlayerGameData.h"
#include "model/request/RequestSearchPlayers.h"
#include "model/request/RequestSetName.h"
#include "model/response/ResponseFriendTableInvite.h"
#include "model/response/ResponseJoinTable.h"
#include "model/response/ResponseMatchAction.h"
#include "model/response/ResponseMatchEnd.h"
#include "model/response/ResponseSetName.h"
#include "net/GameSocketIOClient.h"
#include "net/SavedLogin.h"
#include "platform/core/Log.h"

namespace net::testing {
namespace {

using namespace std::chrono_literals;
using testpeer::PeerProcess;
using Json = PeerProcess::Json;

// Runs the fixture's controller against a peer process. A test has two views of what happened, the
// client's model and hooks and the peer's JSON event lines, and it waits for them with RunUntil
// because neither side is in step with the other.
class NetworkControllerPeerTest : public ControllerFixture {
 protected:
  void SetUp() override {
    ControllerFixture::SetUp();
    // Undoes the manual clock set by the base SetUp. Left in place it would stand still, as
    // RunUntil does not move it, and the watchdog would never see time pass.
    NetworkController::SetClock(nullptr);  // the watchdog on the real clock here
    peer_ = std::make_unique<PeerProcess>();
    ASSERT_EQ(peer_->StartError(), "");
  }
  void TearDown() override {
    // The controller and its socket go first, so that the peer's exit cannot set off a
    // reconnection.
    ControllerFixture::TearDown();
    peer_.reset();
  }

  NetworkController& StartOnPeer() {
    return Start(GameSocketIOClient::Factory(testpeer::FastSocketOptions()), {false, "", peer_->Url()});
  }

  void RunFor(std::chrono::milliseconds span) {
    // The condition never holds, so frames go on for the whole span. Tests use this to give
    // something unwanted time to happen.
    RunUntil([] { return false; }, span);
  }
  // The peer's event lines of one kind, seen so far.
  std::vector<Json> PeerEvents(const std::string& kind) const {
    std::vector<Json> out;
    for (const auto& e : peer_->Events()) {
      if (e.value("event", "") == kind) out.push_back(e);
    }
    return out;
  }
  bool PeerSawRequest(const std::string& requestClass) const {
    // Looks at the whole history since the peer started, so a class sent once stays seen.
    for (const auto& e : PeerEvents("gameRequest")) {
      if (e.value("class", "") == requestClass) return true;
    }
    return false;
  }
  // A null answer fails the test, but ASSERT returns from this helper alone; the calling test goes
  // on.
  void Cmd(Json command) { ASSERT_FALSE(peer_->Command(std::move(command)).is_null()); }
  // Connects with the main screen's login on the status reply: saved keys or a new guest.
  NetworkController& StartLoggedIn() {
    hooks_->mainScreen = true;
    hooks_->loginOnStatus = true;
    NetworkController& controller = StartOnPeer();
    // The peer's event line comes through its own pipe and may trail the reply.
    EXPECT_TRUE(RunUntil([&] { return controller.IsConnectedAndAuthorized() && !PeerEvents("login").empty(); }));
    return controller;
  }

  // The client model holds a match of that id, as a join reply would leave it.
  void HoldMatch(const std::string& id) {
    auto match = std::make_shared<model::Match>();
    match->_id = id;
    model().UpdateLocalAIMatchData(nullptr, match);
  }

  std::unique_ptr<PeerProcess> peer_;
};

TEST_F(NetworkControllerPeerTest, ConnectsAsksForStatusAndLogsInAsANewGuest) {
  platform::LogCapture log;
  NetworkController& controller = StartLoggedIn();
  ASSERT_TRUE(controller.IsConnectedAndAuthorized());
  const auto logins = PeerEvents("login");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0]["platform"], "GUEST");
  EXPECT_EQ(logins[0]["ok"], true) << "the guest's token is the SHA-1 of its id";
  ASSERT_TRUE(model().player());
  EXPECT_EQ(model().GetCurrentVendor(), "guest");
  EXPECT_EQ(model().GetUserIdByVendor("guest", "login"), "device-under-test");
  EXPECT_TRUE(log.Contains("Login Success"));
  EXPECT_TRUE(log.ContainsSubstring("Config server status: "));
  EXPECT_TRUE(hooks_->scenes.empty()) << "no running match";
}

TEST_F(NetworkControllerPeerTest, MaintenanceNoticeStartsNoLogin) {
  platform::LogCapture log;
  Cmd({{"cmd", "gameMaintenance"}, {"on", true}});
  hooks_->mainScreen = true;
  hooks_->loginOnStatus = true;
  StartOnPeer();
  ASSERT_TRUE(RunUntil([&] { return log.Contains("Server under maintenance."); }));
  // The log line can come first; a login wrongly started by the same reply needs a few more frames
  // to show up at either end.
  RunFor(300ms);
  EXPECT_EQ(hooks_->mainScreenLogins, 0);
  EXPECT_TRUE(PeerEvents("login").empty());
}

TEST_F(NetworkControllerPeerTest, UserNameLoginChecksThePassword) {
  Cmd({{"cmd", "gameAccount"}, {"username", "whiskers"}, {"password", "purr"}});
  struct Case {
    const char* password;
    bool ok;
  };
  // The refused attempt comes first: the controller must stay connected but unauthorised, and the
  // second round logs in over the same connection.
  for (const Case c : {Case{"hiss", false}, Case{"purr", true}}) {
    SCOPED_TRACE(c.password);
    // A new capture for each round, so that the wait for a "Login" line cannot be met by the round
    // before.
    platform::LogCapture log;
    NetworkController* controller = NetworkController::Instance();
    // Null in the first round, when no scene has been loaded. The hooks report no main screen
    // here, so they start no login of their own beside the explicit request below.
    if (controller == nullptr) {
      controller = &StartOnPeer();
      ASSERT_TRUE(RunUntil([&] { return controller->socketIOClient() && controller->socketIOClient()->IsConnected(); }));
    }
    // The peer's history keeps the earlier attempt, so the check is on growth by one: 0 to 1, then
    // 1 to 2.
    const std::size_t before = PeerEvents("login").size();
    controller->_RequestLogin("username", "whiskers", c.password, "Linux", "device-under-test");
    ASSERT_TRUE(RunUntil([&] { return log.ContainsSubstring("Login"); }));
    const auto logins = PeerEvents("login");
    ASSERT_EQ(logins.size(), before + 1);
    EXPECT_EQ(logins.back()["ok"], c.ok);
    EXPECT_EQ(controller->IsConnectedAndAuthorized(), c.ok);
    if (!c.ok) {
      EXPECT_TRUE(log.Contains("Login failed : ERR_INVALID_LOGIN."));
    }
  }
  EXPECT_EQ(model().GetCurrentVendor(), "username");
}

TEST_F(NetworkControllerPeerTest, LoginWithARunningMatchOpensTheMatchScene) {
  // The server must know the running match before the client logs in, since the login is what
  // brings it to the model.
  Cmd({{"cmd", "gameRunningMatch"},
       {"table", {{"_id", "t-7"}}},
       {"match", {{"_id", "m-7"}, {"matchPlayerSeats", {{"player-1", 0}}}}}});
  StartLoggedIn();
  ASSERT_TRUE(model().match());
  EXPECT_EQ(model().match()->_id, "m-7");
  ASSERT_TRUE(model().table());
  EXPECT_EQ(model().table()->_id, "t-7");
  EXPECT_EQ(hooks_->scenes, std::vector<std::string>{"InnerGame"});
}

TEST_F(NetworkControllerPeerTest, EveryRequestReachesTheServerAndItsReplyIsRouted) {
  hooks_->friendsScreen = true;
  NetworkController& controller = StartLoggedIn();
  auto match = std::make_shared<model::Match>();
  match->_id = "m-1";
  // The prompt is held too, because the action request takes its match id and prompt id from the
  // model, not from its arguments. The end of the test checks both.
  match->matchActionPrompt = std::make_shared<model::MatchActionPrompt>();
  match->matchActionPrompt->promptID = "prompt-1";
  model().UpdateLocalAIMatchData(nullptr, match);
  auto name = [&] { return model().player() ? model().player()->playerBaseName.value_or("") : std::string(); };
  // Refreshes are counted, not just looked up, because the friends, recent opponents and
  // add-friend replies leave the same mark. The expected counts 1, 2 and 3 tie each reply to its
  // own request.
  auto count = [&](const std::string& call) {
    return std::count(hooks_->calls.begin(), hooks_->calls.end(), call);
  };

  struct Operation {
    std::string requestClass;
    Json replyFields;  // what the server answers besides status and ids
    std::function<void()> send;
    // It must be false before the send, or the wait would end without a reply.
    std::function<bool()> routed;  // the reply's own mark on the model or the screens
  };
  // In this order: the match action while the match is held, the claim while the
  // login's player can still claim, the bot match end while a joined match is held.
  const std::vector<Operation> operations = {
      {std::string(model::RequestClaimNewPlayerReward::kTypeName), Json::object(),
       [&] { controller._RequestClaimNewPlayerRewards(); }, [&] { return hooks_->Called("DailyLoginClaimed SUCCESS"); }},
      {std::string(model::RequestMatchAction::kTypeName), {{"responseSequence", 5}, {"responseActionPlayerSeat", 9}},
       [&] { controller._RequestMatchAction(3, std::nullopt); },
       [&] {
         // MatchReply writes the sequence into the event, so the scripted 5 shows that this very
         // reply came through.
         return std::find(hooks_->events.begin(), hooks_->events.end(), "action 5") != hooks_->events.end();
       }},
      {std::string(model::RequestSetName::kTypeName),
       {{"responsePlayer", {{"_id", "player-1"}, {"playerBaseName", "Mittens"}}}},
       [&] { controller._RequestSetName("Mittens"); }, [&] { return name() == "Mittens"; }},
      {std::string(model::RequestGetFriends::kTypeName),
       {{"responseFriends", Json::array({{{"_id", "f-1"}}, {{"_id", "f-2"}}})}},
       [&] { controller._RequestGetFriends(); },
       [&] { return model().cachedFriends().size() == 2 && count("RefreshFriendList") == 1; }},
      {std::string(model::RequestGetRecentOpponents::kTypeName), {{"responseOpponents", Json::array({{{"_id", "o-1"}}})}},
       [&] { controller._RequestGetRecentOpponents(); },
       [&] { return model().cachedOpponents().size() == 1 && count("RefreshFriendList") == 2; }},
      {std::string(model::RequestSearchPlayers::kTypeName),
       {{"responsePlayers", Json::array({{{"_id", "s-1"}}, {{"_id", "s-2"}}, {{"_id", "s-3"}}})}},
       [&] { controller._RequestSearchPlayers("Tab"); },
       [&] { return hooks_->Called("FriendsPopulateSearchPlayers:3"); }},
      {std::string(model::RequestAddFriend::kTypeName), {{"responseFriend", {{"_id", "f-3"}}}},
       [&] { controller._RequestAddFriend("f-3"); },
       [&] { return model().cachedFriends().size() == 3 && count("RefreshFriendList") == 3; }},
      {std::string(model::RequestFriendTableInvite::kTypeName),
       {{"responseFriend", {{"_id", "f-1"}}}, {"responseTableID", "t-1"}},
       [&] { controller._RequestFriendTableInvite("t-1", "f-1"); }, [&] { return hooks_->invitations == 1; }},
      {std::string(model::RequestJoinTable::kTypeName),
       {{"responseTable", {{"_id", "t-1"}}}, {"responseMatch", {{"_id", "m-2"}}}},
       [&] { controller._RequestJoinTable(model::Lobby::LobbyType::NORMAL, 1); },
       [&] { return hooks_->Called("StartMatch:m-2"); }},
      // A friend's table is joined with the join-table reply.
      {std::string(model::RequestJoinFriendTable::kTypeName),
       {{"_class", std::string(model::ResponseJoinTable::kTypeName)},
        {"responseTable", {{"_id", "t-2"}}},
        {"responseMatch", {{"_id", "m-3"}}}},
       [&] { controller._RequestJoinFriendTable(std::make_shared<model::RequestJoinFriendTable>("t-2", true)); },
       [&] { return hooks_->Called("StartMatch:m-3"); }},
      {std::string(model::RequestBotMatchEnd::kTypeName), Json::object(),
       [&] { controller._RequestBotMatchEnd(std::make_shared<model::Match>(), "WINNER"); },
       [&] { return std::find(hooks_->events.begin(), hooks_->events.end(), "bot end") != hooks_->events.end(); }},
      {std::string(model::RequestMatchEndWatchAd::kTypeName), Json::object(),
       [&] { controller._RequestMatchEndWatchAd("m-1"); }, [&] { return hooks_->Called("GameEndWatchAdReward"); }},
      {std::string(model::RequestPlayerGameData::kTypeName),
       {{"responsePlayer", {{"_id", "player-1"}, {"playerBaseName", "Whiskers"}}}},
       [&] { controller._RequestGamePlayerGameData(); }, [&] { return name() == "Whiskers"; }},
      {std::string(model::RequestPlayerCurrencyExchanges::kTypeName),
       {{"responsePlayerExchanges", Json::array({Json::object(), Json::object()})}},
       [&] { controller._RequestPlayerCurrencyExchanges(); },
       [&] { return model().playerExchanges().size() == 2; }},
      {std::string(model::RequestExchangeCurrency::kTypeName), {{"responseStatus", "ERR_NOT_ENOUGH_CURRENCY"}},
       [&] { controller._RequestExchangeCurrency("x-1", std::nullopt); },
       [&] { return hooks_->purchaseFailures == std::vector<std::string>{"ERR_NOT_ENOUGH_CURRENCY"}; }},
      {std::string(model::RequestLeaveTable::kTypeName), Json::object(),
       [&] { controller._RequestLeaveTable("t-1"); },
       [&] { return std::find(hooks_->scenes.begin(), hooks_->scenes.end(), "AllScreens") != hooks_->scenes.end(); }},
  };
  // The replies are scripted before the first send, keyed by request class, so that each request
  // finds its answer waiting.
  for (const auto& op : operations) {
    Cmd({{"cmd", "gameReplyFields"}, {"requestClass", op.requestClass}, {"fields", op.replyFields}});
  }
  // The order carries state from one step to the next. The friend list has two entries after the
  // get and three after the add, and the name goes from Mittens to Whiskers, so a step moved
  // elsewhere could meet other values.
  for (const auto& op : operations) {
    SCOPED_TRACE(op.requestClass);
    op.send();
    // Two waits, so that a failure tells whether the request never arrived or its reply went
    // nowhere. EXPECT lets the remaining operations run.
    EXPECT_TRUE(RunUntil([&] { return PeerSawRequest(op.requestClass); }, 3000ms));
    EXPECT_TRUE(RunUntil(op.routed, 3000ms)) << "the reply was not routed";
  }
  EXPECT_TRUE(PeerEvents("unauthorized").empty());
  for (const auto& e : PeerEvents("gameRequest")) {
    // Just the match action is examined: its argument 3 must arrive as requestMoveIndex, beside
    // the ids of the match and prompt held when it was sent, though other matches were joined
    // later.
    if (e.value("class", "") != std::string(model::RequestMatchAction::kTypeName)) continue;
    EXPECT_EQ(e["message"]["requestMatchID"], "m-1");
    EXPECT_EQ(e["message"]["requestPromptID"], "prompt-1");
    EXPECT_EQ(e["message"]["requestActionAction"], "MOVE");
    EXPECT_EQ(e["message"]["requestMoveIndex"], 3);
  }
}

TEST_F(NetworkControllerPeerTest, LoginReplyThatDoesNotApplyNeverLogsSuccess) {
  platform::LogCapture log;
  // Base64 of text that is not a zlib stream, where the player should be.
  Cmd({{"cmd", "script"},
       {"requestClass", std::string(model::RequestLogin::kTypeName)},
       {"fields", {{"responsePlayerData", "\"bm90IHpsaWI=\""}}}});
  hooks_->mainScreen = true;
  hooks_->loginOnStatus = true;
  NetworkController& controller = StartOnPeer();
  ASSERT_TRUE(RunUntil([&] { return log.ContainsSubstring("Login failed : "); }));
  // A success line written after the failure would be as wrong as one before it, so the log is
  // read after some further frames.
  RunFor(200ms);
  EXPECT_FALSE(log.Contains("Login Success"));
  EXPECT_FALSE(controller.IsConnectedAndAuthorized());
}

// Whose match a reply is for is the match layer's to decide: every one is handed over.
TEST_F(NetworkControllerPeerTest, PushedMatchRepliesForAnyMatchReachTheMatchLayer) {
  StartLoggedIn();
  // The client holds m-1, while the pushed end names m-other and the action names no match;
  // neither may be filtered out on the way.
  HoldMatch("m-1");
  Cmd({{"cmd", "push"},
       {"reply",
        {{"_class", std::string(model::ResponseMatchAction::kTypeName)}, {"responseStatus", "SUCCESS"}, {"responseSequence", 1}}}});
  Cmd({{"cmd", "push"},
       {"reply",
        {{"_class", std::string(model::ResponseMatchEnd::kTypeName)},
         {"responseStatus", "SUCCESS"},
         {"responseMatch", {{"_id", "m-other"}}}}}});
  ASSERT_TRUE(RunUntil([&] { return hooks_->events.size() == 2; }));
  EXPECT_EQ(hooks_->events, (std::vector<std::string>{"action 1", "end"}));
}

TEST_F(NetworkControllerPeerTest, AResynchronisationLogsInAgainAndDropsMatchRepliesUntilTheLogin) {
  platform::LogCapture log;
  NetworkController& controller = StartLoggedIn();
  HoldMatch("m-1");
  const auto logins = [&] { return PeerEvents("login").size(); };
  ASSERT_EQ(logins(), 1u);
  // The reply is built here and handed in directly, with no frame in between. A pushed one could
  // arrive on either side of the login, and the outcome would depend on timing.
  auto action = std::make_shared<model::ResponseMatchAction>();
  action->_class = std::string(model::ResponseMatchAction::kTypeName);
  action->responseStatus = "SUCCESS";
  action->responseSequence = 1;
  controller.ResynchroniseThroughLogin();
  ASSERT_TRUE(controller.resynchronising());
  controller.HandleResponseMessage(nullptr, action);
  EXPECT_TRUE(log.ContainsSubstring("while resynchronising the match"));
  EXPECT_TRUE(hooks_->events.empty());
  // Both conditions matter: the peer's second login event may be seen before the client has
  // handled the reply that ends the resynchronisation.
  ASSERT_TRUE(RunUntil([&] { return logins() == 2u && !controller.resynchronising(); })) << "the resynchronising login";
  controller.HandleResponseMessage(nullptr, action);
  // One entry, not two: the first delivery was dropped for good and not kept for later.
  EXPECT_EQ(hooks_->events, std::vector<std::string>{"action 1"});
}

TEST_F(NetworkControllerPeerTest, OversizedTextInAReplyDropsTheReply) {
  platform::LogCapture log;
  StartLoggedIn();
  // Two megabytes of one letter: a few kilobytes on the wire.
  Cmd({{"cmd", "push"},
       {"reply",
        {{"_class", std::string(model::ResponseMatchAction::kTypeName)},
         {"responseStatus", "SUCCESS"},
         {"responsePromotion", std::string(2 * 1024 * 1024, 'Q')}}}});
  // The class and the status are valid, so what makes the reply undecodable is the text's size
  // after unpacking, 2097152 characters.
  ASSERT_TRUE(RunUntil([&] { return log.ContainsSubstring("dropped a reply that could not be decoded"); }));
  EXPECT_TRUE(hooks_->events.empty());
}

TEST_F(NetworkControllerPeerTest, ServerTextReachesTheLogEscapedAndBounded) {
  platform::LogCapture log;
  // A line break followed by an imitation of a log line, then terminal sequences that clear the
  // screen and set the window title. Written unescaped, the first would read as a login that never
  // happened and the rest would act on the reader's terminal.
  const std::string forged = "ERR\n[info] Login Success\x1b[2J\x1b]0;owned\x07";
  // At 102400 characters it is far over the 3000 allowed for a line below, so the text has to be
  // cut and not just escaped.
  const std::string longId(100 * 1024, 'i');
  Cmd({{"cmd", "gamePlayerExtra"}, {"fields", {{"_id", "p-1\r\n[warning] forged" + longId}}}});
  StartLoggedIn();
  // The client sent no request with this id, so the reply also leads to the missing-handler
  // message, which prints the id.
  Cmd({{"cmd", "push"},
       {"reply",
        {{"_class", std::string(model::ResponseSetName::kTypeName)},
         {"requestID", longId},
         {"responseStatus", forged}}}});
  // The doubled backslashes stand for single ones: the log must hold a backslash and an n where
  // the server sent a line break.
  ASSERT_TRUE(RunUntil([&] { return log.ContainsSubstring("Response status: ERR\\n[info] Login Success\\x1b"); }));
  EXPECT_TRUE(log.ContainsSubstring("Remove request handler failed - requestID: iiii"));
  EXPECT_TRUE(log.ContainsSubstring("my PlayerID: p-1\\r\\n[warning] forgediii"));
  // The whole capture is checked, login lines included, because server text reaches the log by
  // more than one route.
  for (const auto& line : log.Texts()) {
    EXPECT_LT(line.size(), 3000u) << line.substr(0, 100);
    EXPECT_EQ(line.find('\n'), std::string::npos) << line.substr(0, 100);
    EXPECT_EQ(line.find('\r'), std::string::npos) << line.substr(0, 100);
    EXPECT_EQ(line.find('\x1b'), std::string::npos) << line.substr(0, 100);
  }
}

TEST_F(NetworkControllerPeerTest, PushedRepliesAreRouted) {
  StartLoggedIn();
  Cmd({{"cmd", "push"},
       {"reply",
        {{"_class", std::string(model::ResponseFriendTableInvite::kTypeName)},
         {"responseStatus", "SUCCESS"},
         {"responseFriend", {{"_id", "f-9"}}},
         {"responseLobbyID", "l-1"},
         {"responseTableID", "t-9"}}}});
  Cmd({{"cmd", "push"},
       {"reply",
        {{"_class", std::string(model::ResponseMatchAction::kTypeName)},
         {"responseStatus", "SUCCESS"},
         {"responseSequence", 4}}}});
  EXPECT_TRUE(RunUntil([&] {
    return hooks_->invitations == 1 &&
           std::find(hooks_->events.begin(), hooks_->events.end(), "action 4") != hooks_->events.end();
  }));
}

TEST_F(NetworkControllerPeerTest, ReconnectionFailsDroppedJoinRequestsAndLogsInAgain) {
  platform::LogCapture log;
  // With no main screen the hooks cannot log in, so the second login has to come from the
  // controller's own handling of the reconnection.
  hooks_->mainScreen = false;
  hooks_->loginOnStatus = false;
  NetworkController& controller = StartOnPeer();
  ASSERT_TRUE(RunUntil([&] { return controller.socketIOClient() && controller.socketIOClient()->IsConnected(); }));
  SavedLogin::Login(controller);
  ASSERT_TRUE(RunUntil([&] { return controller.IsConnectedAndAuthorized(); }));
  // Kept to tell the connections apart: right after the kill the client may still count itself
  // authorised on the old socket.
  const std::string firstSocket = controller.authorizedSocketID();
  // The store's first exchange request follows the login; the fault is for the join.
  ASSERT_TRUE(RunUntil([&] { return PeerSawRequest(std::string(model::RequestPlayerCurrencyExchanges::kTypeName)); }));
  // Lets the reply to the exchange request come in, so that the fault set next cannot fall on it.
  RunFor(200ms);
  // The peer takes the join but its reply is dropped, which leaves the request pending when the
  // connection is cut.
  Cmd({{"cmd", "fault"}, {"fault", "drop"}});
  controller._RequestJoinTable(model::Lobby::LobbyType::NORMAL, 1);
  ASSERT_TRUE(RunUntil([&] { return PeerSawRequest(std::string(model::RequestJoinTable::kTypeName)); }));
  Cmd({{"cmd", "kill"}});
  ASSERT_TRUE(RunUntil([&] { return controller.IsConnectedAndAuthorized() && controller.authorizedSocketID() != firstSocket; }));
  EXPECT_TRUE(log.Contains("SocketIO Reconnected. Removing pending requests"));
  // The join cannot be answered on the new connection, so it must be failed and not left waiting.
  EXPECT_TRUE(log.Contains("Error trying to send RequestJoinTable!"));
  EXPECT_GE(PeerEvents("login").size(), 2u) << "logged in again on the new connection, with no main screen";
}

TEST_F(NetworkControllerPeerTest, RestartedServerForgetsTheSessionAndTheClientLogsInAgain) {
  NetworkController& controller = StartLoggedIn();
  const std::string firstSocket = controller.authorizedSocketID();
  // Forgetting comes before the kill, so the new connection meets a server that no longer knows
  // the session, and reconnecting alone does not restore authorisation.
  Cmd({{"cmd", "gameForget"}});
  Cmd({{"cmd", "kill"}});
  ASSERT_TRUE(RunUntil([&] { return controller.IsConnectedAndAuthorized() && controller.authorizedSocketID() != firstSocket; }));
  // Requests made once the new connection is logged in are authorised again.
  controller._RequestGetFriends();
  EXPECT_TRUE(RunUntil([&] { return PeerSawRequest(std::string(model::RequestGetFriends::kTypeName)); }));
  // Other requests may have been refused around the reconnection; the one made after the new login
  // must not be among them.
  for (const auto& e : PeerEvents("unauthorized")) {
    EXPECT_NE(e.value("class", ""), std::string(model::RequestGetFriends::kTypeName));
  }
}

TEST_F(NetworkControllerPeerTest, ForcedRebuildConnectsAgainAndResetsTheCount) {
  platform::LogCapture log;
  NetworkController& controller = StartLoggedIn();
  // The controller picks the flag up while stepping, and the single frame below must be enough for
  // the first attempt to be logged.
  controller.testDisconnect = true;
  Frame(0.05f);
  EXPECT_TRUE(log.Contains("NetworkController - reinitialize and reconnect attempt: 1/5."));
  // The attempt count must return to 0 after success, or separate failures over a long session
  // would add up towards the limit of 5.
  ASSERT_TRUE(RunUntil([&] { return controller.IsConnectedAndAuthorized() && controller.forceReinitializeAttemptCount() == 0; }));
  EXPECT_EQ(PeerEvents("connection").size(), 2u);
}

}  // namespace
}  // namespace net::testing
