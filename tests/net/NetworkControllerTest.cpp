// The controller's logic with a scripted socket: the watchdog's timing table on the
// manual clock, reply routing, the match-reply pump, dropped requests. The same paths
// against the real Socket.IO peer are in NetworkControllerPeerTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>

#include "NetworkControllerFixture.h"
#include "model/codec/CodecUtil.h"
#include "model/codec/JsonUtil.h"
#include "model/request/RequestBindLogin.h"
#include "model/request/RequestClaimNewPlayerReward.h"
#include "model/request/RequestJoinFriendTable.h"
#include "model/request/RequestJoinTable.h"
#include "model/request/RequestPlayerGameData.h"
#include "model/request/RequestServerStatus.h"
#include "model/request/RequestSetName.h"
#include "model/response/ResponseExchangeCurrency.h"
#include "model/response/ResponseGameConfig.h"
#include "model/response/ResponseJoinTable.h"
#include "model/response/ResponseLeaveTable.h"
#include "model/response/ResponseBotMatchEnd.h"
#include "model/response/ResponseCheckLogin.h"
#include "model/response/ResponseMatchAction.h"
#include "model/response/ResponseMatchEnd.h"
#include "model/response/ResponseSetName.h"
#include "net/OuterGameOptions.h"
#include "platform/core/Log.h"

namespace net::testing {
namespace {

using model::Ref;

// One send that the scripted socket accepted. Refused sends are not recorded, so the order of the
// list is the order in which requests went out.
struct Sent {
  std::string event;
  Ref<model::RequestMessage> request;
  GameSocket::ErrorHandler errorHandler;
};

// What every scripted socket of one test did.
struct SocketRecord {
  // The counts live outside the socket because the controller replaces sockets. The first one
  // counts too, so after n rebuilds this reads n + 1.
  int built = 0;
  int connects = 0;
  // Points at the newest socket without owning it, and is null once that socket has been
  // destroyed.
  class ScriptedSocket* live = nullptr;
  std::vector<Sent> sent;
};

class ScriptedSocket : public GameSocket {
 public:
  explicit ScriptedSocket(std::shared_ptr<SocketRecord> record) : record_(std::move(record)) {
    ++record_->built;
    record_->live = this;
  }
  ~ScriptedSocket() override {
    // A replacement may be built before the old socket is destroyed. Without this check the old
    // one's destructor would wipe the pointer to the new one.
    if (record_->live == this) record_->live = nullptr;
  }
  void AddListener(Listener* listener) override { listener_ = listener; }
  // Only counts the attempt. The test plays the outcome itself by setting connected and calling
  // the listener, so no connection comes up on its own.
  void Connect(const ConnectErrorHandler&) override { ++record_->connects; }
  void Destroy() override { listener_ = nullptr; }
  // There is an id only while connected. Tests change the id field to stand for a new connection,
  // as with "sid-2" after a reconnection.
  std::optional<std::string> GetSocketID() const override { return connected ? std::optional<std::string>(id) : std::nullopt; }
  bool IsConnected() const override { return connected; }
  void RemoveAllPendingRequests() override { ++pendingDrops; }
  double serverTimeDifferenceInMilliseconds() const override { return 1500.0; }
  // A refused send returns false before anything is recorded and does not call the error handler;
  // telling the error is left to the caller.
  bool SendRequest(const std::string& requestName, const Ref<model::RequestMessage>& request, const ResponseHandler&,
                   const ErrorHandler& errorHandler, std::int64_t) override {
    if (refuseSends) return false;
    record_->sent.push_back({requestName, request, errorHandler});
    return true;
  }
  bool SendAndReport(const std::string& requestName, const Ref<model::RequestMessage>& request,
                     const ResponseHandler& handler, const ErrorHandler& errorHandler, std::int64_t timeout) override {
    if (!SendRequest(requestName, request, handler, errorHandler, timeout)) return false;
    // Reached only after an accepted send, so a test can tell requests that were announced from
    // those sent silently through SendRequest.
    ++reported;
    return true;
  }
  void RequestServerStatus(const ResponseHandler& handler, const ErrorHandler& errorHandler,
                           std::int64_t timeout) override {
    SendAndReport("requestServerStatus", std::make_shared<model::RequestServerStatus>(), handler, errorHandler, timeout);
  }
  void RequestMessage(const Ref<model::RequestMessage>& request, const ResponseHandler& handler,
                      const ErrorHandler& errorHandler, std::int64_t timeout) override {
    // Here a refused send becomes an error for the requester, told synchronously within the call.
    // The handler may be empty, and calling an empty std::function would throw.
    if (!SendAndReport("requestMessage", request, handler, errorHandler, timeout) && errorHandler) {
      errorHandler("ERR_NETWORK_ERROR");
    }
  }

  Listener* listener() const { return listener_; }

  bool connected = false;
  std::string id = "sid-1";
  int pendingDrops = 0;
  int reported = 0;         // sends told to the listeners
  bool refuseSends = false;  // as a failed emit

 private:
  std::shared_ptr<SocketRecord> record_;
  Listener* listener_ = nullptr;
};

// Builds a reply as if it had come off the wire: the class name comes from the type's own constant
// and the status defaults to success, so a test fills in only the fields it is about.
template <class T>
Ref<T> Reply(std::string status = "SUCCESS") {
  auto reply = std::make_shared<T>();
  reply->_class = std::string(T::kTypeName);
  reply->responseStatus = std::move(status);
  return reply;
}

// Returns compressed player JSON. Both arguments are pasted in unescaped, so they must not contain
// quotes or backslashes. PlayerData("p-1", "GUEST") gives a player with _id "p-1" whose
// lastLoginPlatform is "GUEST".
std::string PlayerData(const std::string& id, const std::string& platform) {
  return *model::CodecUtil::CompressAsString(
      R"({"_id":")" + id + R"(","playerBaseName":"Tabby","loginPlayer":{"lastLoginPlatform":")" + platform + R"("}})");
}

class NetworkControllerTest : public ControllerFixture {
 protected:
  NetworkController& StartScripted() {
    // The lambda holds its own share of the record, so each socket the controller builds later
    // reports to the same counts. The address is ignored by the scripted socket, so nothing is
    // dialled.
    return Start([record = record_](const std::string&) -> std::unique_ptr<GameSocket> {
      return std::make_unique<ScriptedSocket>(record);
    }, {false, "", "ws://127.0.0.1:1"});
  }
  // Looks up the live socket at each call, so after a rebuild it yields the new one. Do not keep
  // the reference across a rebuild, and do not call this while no socket exists.
  ScriptedSocket& socket() { return *record_->live; }
  GameSocket::Listener& events() { return *socket().listener(); }
  std::vector<std::string> SentClasses() const {
    std::vector<std::string> out;
    // A send without a request or without a class name still takes a place as "", so positions
    // match those in the sent list.
    for (const auto& s : record_->sent) out.push_back(s.request ? s.request->_class.value_or("") : "");
    return out;
  }
  // Logs in on the live socket (a scripted successful login reply).
  void LogIn(std::string platform = "GUEST") {
    // The link must be up first, since a login reply alone does not make a client connected.
    socket().connected = true;
    auto login = Reply<model::ResponseLogin>();
    login->responsePlayerData = PlayerData("p-1", platform);
    login->responseGameConfigData = *model::CodecUtil::CompressAsString("{}");
    events().OnResponseLogin(nullptr, login);
    // Listener calls are only queued, so without this frame the login would not have been applied
    // when the helper returns.
    Frame();
  }

  std::shared_ptr<SocketRecord> record_ = std::make_shared<SocketRecord>();
};

TEST_F(NetworkControllerTest, ConnectsOneSecondAfterStartAndAsksForTheStatusOnConnection) {
  platform::LogCapture log;
  StartScripted();
  EXPECT_EQ(record_->built, 1);
  // 50 frames of 0.016 s make 0.8 s, just short of the one-second delay; the 20 that follow bring
  // it to 1.12 s, just past it.
  for (int i = 0; i < 50; ++i) Frame(0.016f);
  EXPECT_EQ(record_->connects, 0);
  for (int i = 0; i < 20; ++i) Frame(0.016f);
  EXPECT_EQ(record_->connects, 1);
  socket().connected = true;
  events().OnConnected();
  EXPECT_TRUE(record_->sent.empty()) << "listener calls are only queued";
  Frame();
  ASSERT_EQ(record_->sent.size(), 1u);
  EXPECT_EQ(record_->sent[0].event, "requestServerStatus");
  EXPECT_TRUE(log.Contains("SocketIO Connected. Requesting server status. (auto login)"));
}

// With both addresses empty the factory is not even called, which is why the built count stays at
// 0. The log line comes from Start itself, as no frame is run.
TEST_F(NetworkControllerTest, NoEndpointLeavesNoClientAndSaysSo) {
  platform::LogCapture log;
  Start([this](const std::string&) -> std::unique_ptr<GameSocket> { return std::make_unique<ScriptedSocket>(record_); },
        {});
  EXPECT_EQ(record_->built, 0);
  EXPECT_TRUE(log.Contains("Unable to initialize socketio client. Please check connectUrl and server environment!"));
}

TEST_F(NetworkControllerTest, ProductionSwitchChoosesTheEndpoint) {
  std::vector<std::string> urls;
  Start([&](const std::string& url) -> std::unique_ptr<GameSocket> {
    urls.push_back(url);
    return std::make_unique<ScriptedSocket>(record_);
  }, {true, "wss://prod.example:443", "ws://dev.example:9004"});
  // One entry shows that the factory ran once and was not also tried with the development address.
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0], "wss://prod.example:443");
}

// --- the watchdog, frame by frame on the manual clock ---

struct WatchdogCase {
  const char* name;
  std::function<void(GameSocket::Listener&)> event;  // at time 0
  double quietUntil;                                 // last time with no rebuild
  double rebuildAt;                                  // first time with a rebuild (0: none by quietUntil)
  // Null in the case that expects no rebuild; it is read only when rebuildAt is above 0.
  const char* line;
};

// All cases run on one controller, so each must leave it as it found it: the rebuilding ones end
// by connecting again. For a connect error at t, the frame at t + 1999 must do nothing and the one
// at t + 2000 must rebuild.
TEST_F(NetworkControllerTest, WatchdogWaitsPerEventKindThenRebuilds) {
  const std::vector<WatchdogCase> cases = {
      {"connect error", [](auto& l) { l.OnConnectError(); }, 1999, 2000,
       "NetworkController - connection error and 2000ms elapsed. Force reconnect."},
      {"reconnecting", [](auto& l) { l.OnReconnectAttempt(1); }, 9999, 10000,
       "NetworkController - reconnect attempts 10000ms elapsed. Force reconnect."},
      {"disconnected", [](auto& l) { l.OnDisconnected("transport close", false); }, 4999, 5000,
       "NetworkController - disconnected and 5000ms elapsed. Force reconnect."},
      {"disconnected, then reconnecting", [](auto& l) {
         // Both events land in the same frame. The reconnect attempt takes over from the
         // disconnection, so the wait is 10000 ms and not 5000.
         l.OnDisconnected("transport close", false);
         l.OnReconnectAttempt(1);
       }, 9999, 10000, "NetworkController - reconnect attempts 10000ms elapsed. Force reconnect."},
      {"closed by the server", [](auto& l) { l.OnDisconnected("io server disconnect", true); }, 60000, 0, nullptr},
  };
  NetworkController& controller = StartScripted();
  double t = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::LogCapture log;
    const int built = record_->built;
    c.event(events());
    FrameAt(t);  // the queued event lands, stamped with the clock's time
    // Frames every 100 ms show that merely running the watchdog often does not trigger it; the
    // exact last quiet millisecond is then tested on its own.
    for (double at = t; at < t + c.quietUntil; at += 100) FrameAt(at);
    FrameAt(t + c.quietUntil);
    EXPECT_EQ(record_->built, built) << "no rebuild before the wait is over";
    if (c.rebuildAt > 0) {
      FrameAt(t + c.rebuildAt);
      EXPECT_EQ(record_->built, built + 1);
      EXPECT_TRUE(log.Contains(c.line));
      // Each case expects attempt 1, which holds only because the case before it connected and so
      // reset the count.
      EXPECT_TRUE(log.Contains("NetworkController - reinitialize and reconnect attempt: 1/5."));
      // The new client connects: count, flag and dates start again.
      socket().connected = true;
      events().OnConnected();
      FrameAt(t + c.rebuildAt + 16);
      EXPECT_EQ(controller.forceReinitializeAttemptCount(), 0);
      EXPECT_FALSE(controller.forceReinitializeOngoing());
    } else {
      // A close flagged as the server's own is not recorded as a disconnection, so there is no
      // wait to run out, even after 60 seconds.
      EXPECT_FALSE(controller.disconnectionObserved());
    }
    // Larger than the longest stretch used by a case (60000 ms), so the manual clock only moves
    // forward and no deadline reaches into the next case.
    t += 100000;
  }
}

TEST_F(NetworkControllerTest, ConnectionErrorHealedInTimeCausesNothing) {
  NetworkController& controller = StartScripted();
  events().OnConnectError();
  FrameAt(0);
  EXPECT_TRUE(controller.connectErrorObserved());
  // 1500 ms is still inside the 2000 ms wait. The connection is handled at 1600, and the frame at
  // 5000 lies well past the old deadline, so a leftover timer would show as a second socket.
  FrameAt(1500);
  socket().connected = true;
  events().OnConnected();
  FrameAt(1600);
  EXPECT_FALSE(controller.connectErrorObserved());
  FrameAt(5000);
  EXPECT_EQ(record_->built, 1);
}

// The timeline is: error at 0, rebuilds at 2000, 12000, 22000, 32000 and 42000, the limit at
// 52000, then single retries at 82000 and 112000. The first wait is the short one for a connect
// error; later rebuilds are 10000 ms apart.
TEST_F(NetworkControllerTest, FiveRebuildsThenOneLineAndARetryEveryThirtySeconds) {
  platform::LogCapture log;
  NetworkController& controller = StartScripted();
  events().OnConnectError();
  FrameAt(0);
  FrameAt(2000);  // attempt 1
  double t = 2000;
  for (int attempt = 2; attempt <= 5; ++attempt) {
    FrameAt(t + 9999);
    // The first socket counts as one, so before attempt 2 two sockets have been built, and after
    // it three.
    EXPECT_EQ(record_->built, attempt) << "attempt " << attempt << " not yet";
    t += 10000;
    FrameAt(t);
    EXPECT_EQ(record_->built, attempt + 1);
    EXPECT_TRUE(log.Contains("NetworkController - reinitialize and reconnect attempt: " + std::to_string(attempt) + "/5."));
  }
  EXPECT_EQ(record_->built, 6);
  FrameAt(t + 10000);  // the sixth request: the limit
  const std::string maxLine = "NetworkController - reinitialize and reconnect max attempt reached. Redirecting to main menu.";
  EXPECT_TRUE(log.Contains(maxLine));
  // Starts one frame after the limit and stops short of the retry, with many frames between, so a
  // line or a rebuild repeated per frame would be caught by the checks below.
  for (double at = t + 10016; at < t + 40000; at += 500) FrameAt(at);
  const auto texts = log.Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), maxLine), 1);
  EXPECT_EQ(record_->built, 6) << "nothing rebuilt while waiting";
  FrameAt(t + 40000);
  EXPECT_EQ(record_->built, 7) << "a retry 30 s after the limit";
  for (double at = t + 40016; at < t + 70000; at += 500) FrameAt(at);
  EXPECT_EQ(record_->built, 7);
  FrameAt(t + 70000);
  EXPECT_EQ(record_->built, 8);
  // A retry that connects resets the count: the next loss starts at attempt 1.
  socket().connected = true;
  events().OnConnected();
  FrameAt(t + 70016);
  EXPECT_EQ(controller.forceReinitializeAttemptCount(), 0);
  log.Clear();
  events().OnConnectError();
  // The wait is back to 2000 ms as well as the count to 1, so the connection has cleared all that
  // the earlier failures left behind.
  FrameAt(t + 80000);
  FrameAt(t + 82000);
  EXPECT_TRUE(log.Contains("NetworkController - reinitialize and reconnect attempt: 1/5."));
}

TEST_F(NetworkControllerTest, RequestWithoutClientRebuildsOnceAndSendsNothing) {
  platform::LogCapture log;
  NetworkController& controller = StartScripted();
  controller.DestroySocketIOClient();
  controller._RequestGetFriends();
  EXPECT_TRUE(log.Contains("NetworkController - _GetSocketIOClient - socketIOClient is null"));
  // The rebuild happens inside the request call, as no frame has run since the client was
  // destroyed.
  EXPECT_EQ(record_->built, 2);
  EXPECT_EQ(controller.forceReinitializeAttemptCount(), 1);
  controller.DestroySocketIOClient();
  controller._RequestGetFriends();  // a rebuild is already in progress
  EXPECT_EQ(record_->built, 2);
}

// --- sending ---

TEST_F(NetworkControllerTest, LoginsTransformTheirCredentials) {
  NetworkController& controller = StartScripted();
  controller._RequestLogin("guest", "ignored", "T", "Linux", "dev");
  controller._RequestLogin("username", "cat", "secret", "Linux", "dev");
  controller._RequestLogin("fb", "fb-user", "fb-token", "Linux", "dev");
  controller._RequestLogin("guest", "x", "", "Linux", "dev");  // no token: nothing sent
  ASSERT_EQ(record_->sent.size(), 3u);
  struct Expect {
    const char* platform;
    std::string user;
    std::string token;
  };
  // A guest's user argument is dropped: the token "T" becomes the user id and its SHA-1 the access
  // token. A user name is kept and its password hashed. Social credentials pass unchanged. The
  // platform is sent in upper case each time.
  const Expect expected[] = {{"GUEST", "T", model::CodecUtil::Sha1("T")},
                             {"USERNAME", "cat", model::CodecUtil::Sha1("secret")},
                             {"FB", "fb-user", "fb-token"}};
  for (std::size_t i = 0; i < 3; ++i) {
    auto login = std::dynamic_pointer_cast<model::RequestLogin>(record_->sent[i].request);
    ASSERT_TRUE(login);
    EXPECT_EQ(record_->sent[i].event, "requestLogin");
    EXPECT_EQ(login->requestLoginPlatform, expected[i].platform);
    EXPECT_EQ(login->requestLoginUserID, expected[i].user);
    EXPECT_EQ(login->requestLoginAccessToken, expected[i].token);
    EXPECT_EQ(login->requestInstallerName, "Unknown");
  }
}

// An unknown platform does not stop the request. Both platform names still go out in upper case,
// but the user "u" and token "t" are left out.
TEST_F(NetworkControllerTest, BindToUnknownPlatformSendsEmptyCredentials) {
  NetworkController& controller = StartScripted();
  controller._RequestBindLogin("old", "guest", true, "carrierpigeon", "u", "t", "");
  ASSERT_EQ(record_->sent.size(), 1u);
  auto bind = std::dynamic_pointer_cast<model::RequestBindLogin>(record_->sent[0].request);
  ASSERT_TRUE(bind);
  EXPECT_EQ(bind->requestLoginUserID, "");
  EXPECT_EQ(bind->requestLoginAccessToken, "");
  EXPECT_EQ(bind->requestExistingPlatform, "GUEST");
  EXPECT_EQ(bind->requestLoginPlatform, "CARRIERPIGEON");
}

TEST_F(NetworkControllerTest, NewPlayerRewardIsClaimedOnlyWhenClaimable) {
  NetworkController& controller = StartScripted();
  // No player is in the model yet, which counts as not claimable. Once a player with the flag set
  // is stored, the same call sends exactly one request.
  controller._RequestClaimNewPlayerRewards();
  EXPECT_TRUE(record_->sent.empty());
  auto player = std::make_shared<model::Player>();
  player->playerCanClaimNewPlayerReward = true;
  model().UpdatePlayer(player);
  controller._RequestClaimNewPlayerRewards();
  EXPECT_EQ(SentClasses(), std::vector<std::string>{std::string(model::RequestClaimNewPlayerReward::kTypeName)});
}

// --- replies ---

TEST_F(NetworkControllerTest, StatusReplyStartsTheMainScreensLoginUnlessUnderMaintenance) {
  // The hook state says that a main screen is loaded, which is the case where the screen performs
  // the login; the case without one is in the reconnection test.
  hooks_->mainScreen = true;
  StartScripted();
  socket().connected = true;
  // The refused status comes first, so the final count of 1 can only stem from the successful
  // reply.
  events().OnResponseMessage(nullptr, Reply<model::ResponseServerStatus>("ERR_SERVER_MAINTENANCE"));
  Frame();
  EXPECT_EQ(hooks_->mainScreenLogins, 0);
  events().OnResponseMessage(nullptr, Reply<model::ResponseServerStatus>());
  Frame();
  EXPECT_EQ(hooks_->mainScreenLogins, 1);
}

TEST_F(NetworkControllerTest, LoginReplyAuthorisesTheConnectionAndOpensARunningMatch) {
  NetworkController& controller = StartScripted();
  socket().connected = true;
  auto login = Reply<model::ResponseLogin>();
  login->responsePlayerData = PlayerData("p-1", "GUEST");
  // Match data in a login reply means that the player was in a running match, which is what leads
  // to the "InnerGame" scene.
  login->responseReconnectMatchData = *model::CodecUtil::CompressAsString(R"({"_id":"m-1"})");
  events().OnResponseLogin(nullptr, login);
  Frame();
  EXPECT_TRUE(controller.IsConnectedAndAuthorized());
  ASSERT_TRUE(model().player());
  EXPECT_EQ(model().player()->_id, "p-1");
  EXPECT_EQ(model().GetCurrentVendor(), "guest");
  EXPECT_EQ(hooks_->scenes, std::vector<std::string>{"InnerGame"});
}

TEST_F(NetworkControllerTest, LoginReplyThatDoesNotDecodeIsAFailedLogin) {
  platform::LogCapture log;
  NetworkController& controller = StartScripted();
  socket().connected = true;
  auto login = Reply<model::ResponseLogin>();
  // The player data here is valid on purpose. Since the model must still hold no player
  // afterwards, each part has to be decoded before the first one is applied.
  login->responsePlayerData = PlayerData("p-1", "GUEST");
  login->responseReconnectMatchData = "\"bm90IHpsaWI=\"";  // Base64, but not a zlib stream
  events().OnResponseLogin(nullptr, login);
  Frame();
  EXPECT_FALSE(controller.IsConnectedAndAuthorized());
  EXPECT_FALSE(model().player()) << "nothing half-applied";
  EXPECT_TRUE(hooks_->scenes.empty());
  EXPECT_TRUE(log.ContainsSubstring("Login failed : "));
}

TEST_F(NetworkControllerTest, FailedRepliesAreLoggedAndStillRouted) {
  platform::LogCapture log;
  StartScripted();
  auto request = std::make_shared<model::RequestSetName>("bad word");
  // Only this reply carries its request, so only its log line names a class; those with a null
  // request leave the name blank.
  events().OnResponseMessage(request, Reply<model::ResponseSetName>("ERR_NAME_CONTAINS_PROFANITY"));
  events().OnResponseMessage(nullptr, Reply<model::ResponseSetName>("ERR_NAME_NOT_ALPHANUMERIC"));
  events().OnResponseMessage(nullptr, Reply<model::ResponseSetName>("ERR_SOMETHING"));
  events().OnResponseMessage(nullptr, Reply<model::ResponseExchangeCurrency>("ERR_NOT_ENOUGH"));
  events().OnResponseMessage(nullptr, Reply<model::ResponseGameConfig>());
  Frame();
  EXPECT_TRUE(log.Contains("Request failed: " + std::string(model::RequestSetName::kTypeName) +
                           ", Response status: ERR_NAME_CONTAINS_PROFANITY"));
  EXPECT_TRUE(log.Contains("Request failed: , Response status: ERR_NAME_NOT_ALPHANUMERIC"));
  // Two statuses have a readable sentence of their own; one without a sentence is shown as the raw
  // status text.
  EXPECT_EQ(hooks_->messages, (std::vector<std::string>{"Failed to set name as it contains vulgarities.",
                                                        "Name can only contain alphanumeric characters.",
                                                        "ERR_SOMETHING"}));
  EXPECT_EQ(hooks_->purchaseFailures, std::vector<std::string>{"ERR_NOT_ENOUGH"});
  EXPECT_TRUE(log.Contains("Response unknown message type : " + std::string(model::ResponseGameConfig::kTypeName)));
}

TEST_F(NetworkControllerTest, FailedLeaveTableKeepsTheTable) {
  StartScripted();
  auto join = Reply<model::ResponseJoinTable>();
  join->responseTable = std::make_shared<model::Table>();
  join->responseTable->_id = "t-1";
  events().OnResponseMessage(nullptr, join);
  // Queued behind the join and handled in the same frame, so the table is already set when the
  // refusal is processed.
  events().OnResponseMessage(nullptr, Reply<model::ResponseLeaveTable>("ERR_NOT_AT_TABLE"));
  Frame();
  ASSERT_TRUE(model().table());
  EXPECT_TRUE(hooks_->scenes.empty());
  events().OnResponseMessage(nullptr, Reply<model::ResponseLeaveTable>());
  Frame();
  EXPECT_FALSE(model().table());
  EXPECT_EQ(hooks_->scenes, std::vector<std::string>{"AllScreens"});
}

// A join reply that brings neither table nor match (a decline answered, a join refused)
// keeps what the player holds; only a refusal is told to the lobby, which decides whether
// anyone was waiting for it.
TEST_F(NetworkControllerTest, AJoinReplyWithoutATableKeepsTheTableHeldAndTellsARefusal) {
  StartScripted();
  auto join = Reply<model::ResponseJoinTable>();
  join->responseTable = std::make_shared<model::Table>();
  join->responseTable->_id = "t-1";
  join->responseMatch = std::make_shared<model::Match>();
  events().OnResponseMessage(nullptr, join);
  Frame();
  struct Case {
    const char* status;
    bool withTable;
    std::vector<std::string> failures;
  };
  // A refusal is told to the lobby only when it brings no table: "ERR_TABLE_FULL" with a table
  // leaves the failure list empty, while "ERR_TABLE_NOT_FOUND" without one adds its status.
  for (const Case& c : {Case{"SUCCESS", false, {}}, Case{"ERR_TABLE_NOT_FOUND", false, {"ERR_TABLE_NOT_FOUND"}},
                        Case{"ERR_TABLE_FULL", true, {}}}) {
    SCOPED_TRACE(c.status);
    // The hooks record over the whole test, so an entry from the case before would otherwise fail
    // the next one.
    hooks_->joinFailures.clear();
    auto answer = Reply<model::ResponseJoinTable>(c.status);
    if (c.withTable) answer->responseTable = join->responseTable;
    events().OnResponseMessage(nullptr, answer);
    Frame();
    ASSERT_TRUE(model().table());
    EXPECT_EQ(model().table()->_id, "t-1");
    // Checked only for replies without a table, because the last case does bring a table and has
    // no match with it. The comparison is by pointer, so the very same match object must still be
    // held.
    if (!c.withTable) {
      EXPECT_EQ(model().match(), join->responseMatch);
    }
    EXPECT_EQ(hooks_->joinFailures, c.failures);
  }
}

// Builds a successful action reply; the sequence number is what the recording hook prints, so
// sequence 2 appears as "action 2".
Ref<model::ResponseMatchAction> Action(int sequence, int seat, std::string prompt) {
  auto reply = Reply<model::ResponseMatchAction>();
  reply->responseSequence = sequence;
  reply->responseActionPlayerSeat = seat;
  reply->responseMatchActionPrompt = std::make_shared<model::MatchActionPrompt>();
  reply->responseMatchActionPrompt->promptID = std::move(prompt);
  return reply;
}

TEST_F(NetworkControllerTest, MatchRepliesReachTheMatchLayerInArrivalOrderWhateverTheirStatus) {
  StartScripted();
  LogIn();
  auto refused = Action(3, 1, "c");
  // An error status must not filter a reply out of the match: leaving out sequence 3 would leave a
  // gap between actions 2 and the end.
  refused->responseStatus = "ERR_INVALID_PROMPT";
  auto end = Reply<model::ResponseMatchEnd>();
  end->responseMatch = std::make_shared<model::Match>();
  events().OnResponseMessage(nullptr, Action(1, 0, "a"));
  events().OnResponseMessage(nullptr, Action(2, 1, "b"));
  events().OnResponseMessage(nullptr, refused);
  events().OnResponseMessage(nullptr, end);
  events().OnResponseMessage(nullptr, Reply<model::ResponseBotMatchEnd>());
  // All five replies are handled in this one frame, so the order checked is that of the queue and
  // not that of separate frames.
  Frame();
  EXPECT_EQ(hooks_->events, (std::vector<std::string>{"action 1", "action 2", "action 3", "end", "bot end"}));
}

// A forced re-initialisation stops the controller's routines; the match being played
// is the match scene's and must not lose its replies.
TEST_F(NetworkControllerTest, StoppingRoutinesStopsNoMatchReply) {
  NetworkController& controller = StartScripted();
  LogIn();
  events().OnResponseMessage(nullptr, Action(1, 1, "a"));
  // Called while the first reply is still queued and before the second arrives, so both a waiting
  // reply and a later one are covered.
  controller.StopAllCoroutines();
  events().OnResponseMessage(nullptr, Action(2, 0, "b"));
  Frame();
  EXPECT_EQ(hooks_->events, (std::vector<std::string>{"action 1", "action 2"}));
}

TEST_F(NetworkControllerTest, ALoginReplyOffersItsMatchToTheMatchBeingPlayedBeforeReloadingTheScene) {
  StartScripted();
  socket().connected = true;
  auto login = Reply<model::ResponseLogin>();
  login->responsePlayerData = PlayerData("p-1", "GUEST");
  login->responseReconnectMatchData = *model::CodecUtil::CompressAsString(R"({"_id":"m-1"})");
  // The same reply is delivered twice with only this answer changed, so the scene load depends on
  // whether the running match accepts the data.
  hooks_->takesLoginMatch = true;
  events().OnResponseLogin(nullptr, login);
  Frame();
  EXPECT_EQ(hooks_->loginMatches, std::vector<model::Text>{"m-1"});
  EXPECT_TRUE(hooks_->scenes.empty()) << "the match being played took it";
  hooks_->takesLoginMatch = false;
  events().OnResponseLogin(nullptr, login);
  Frame();
  EXPECT_EQ(hooks_->scenes, std::vector<std::string>{"InnerGame"});
}

TEST_F(NetworkControllerTest, ReconnectionFailsDroppedRequestsAndLogsInAgain) {
  platform::LogCapture log;
  NetworkController& controller = StartScripted();
  LogIn();
  std::vector<std::string> errors;
  controller._RequestJoinTable(model::Lobby::LobbyType::NORMAL, 1);
  // Logging in through the scripted reply sends nothing, so the join is the only entry. The list
  // is then cleared so that the later check sees just what the reconnection sends.
  ASSERT_EQ(record_->sent.size(), 1u);
  record_->sent.clear();
  // The new id marks a new connection. The socket stays connected throughout, so authorisation is
  // lost because of the reconnection and not because the link is down.
  socket().id = "sid-2";
  events().OnReconnected();
  Frame();
  EXPECT_EQ(socket().pendingDrops, 1);
  EXPECT_TRUE(log.Contains("Error trying to send RequestJoinTable!")) << "told ERR_NETWORK_ERROR on the main thread";
  EXPECT_FALSE(controller.IsConnectedAndAuthorized()) << "the new connection is not logged in yet";
  // The status reply: with no main screen loaded, a client that was logged in logs in again.
  events().OnResponseMessage(nullptr, Reply<model::ResponseServerStatus>());
  Frame();
  // The order matters: the status is asked for on reconnection, and the login follows only after
  // the status reply.
  ASSERT_EQ(SentClasses(), (std::vector<std::string>{std::string(model::RequestServerStatus::kTypeName),
                                                     std::string(model::RequestLogin::kTypeName)}));
  auto login = std::dynamic_pointer_cast<model::RequestLogin>(record_->sent[1].request);
  EXPECT_EQ(login->requestLoginPlatform, "GUEST");
  // A guest login repeats the device id as its user id and the SHA-1 of it as its token, as in any
  // other guest login.
  EXPECT_EQ(login->requestLoginUserID, "device-under-test");
  EXPECT_EQ(login->requestLoginAccessToken, model::CodecUtil::Sha1("device-under-test"));
}

TEST_F(NetworkControllerTest, JoinRequestThatIsNotSentSaysSoAtOnce) {
  platform::LogCapture log;
  NetworkController& controller = StartScripted();
  LogIn();
  socket().refuseSends = true;  // as a failed emit
  controller._RequestJoinTable(model::Lobby::LobbyType::NORMAL, 1);
  controller._RequestJoinFriendTable(std::make_shared<model::RequestJoinFriendTable>("t-1", true));
  // No frame has run since the requests, so both errors were told within the calls themselves.
  EXPECT_TRUE(log.Contains("Error trying to send RequestJoinTable!"));
  EXPECT_TRUE(log.Contains("Error trying to send RequestJoinFriendTable!"));
  EXPECT_EQ(socket().reported, 0) << "nothing went out, nothing is told as sent";
  // Nothing is left to be told at the next reconnection.
  log.Clear();
  socket().refuseSends = false;
  // A reconnection fails the requests still waiting. If a refused one had been kept among them,
  // its error would be told a second time here.
  events().OnReconnected();
  Frame();
  EXPECT_FALSE(log.ContainsSubstring("Error trying to send"));
}

TEST_F(NetworkControllerTest, DuplicateJoinRequestKeepsTheFirstOnesCallback) {
  platform::LogCapture log;
  NetworkController& controller = StartScripted();
  LogIn();
  // One request object is passed twice, so both sends carry the same id.
  auto join = std::make_shared<model::RequestJoinTable>(model::Lobby::LobbyType::NORMAL, 1, 0);
  controller._RequestJoinTable(join);
  socket().refuseSends = true;  // the client refuses the same id while it is in flight
  controller._RequestJoinTable(join);
  // The refused copy must neither replace nor remove the callback kept for the first. If it did,
  // the reconnection below would have nobody to tell.
  ASSERT_EQ(SentClasses(), std::vector<std::string>{std::string(model::RequestJoinTable::kTypeName)});
  EXPECT_TRUE(log.Contains("Error trying to send RequestJoinTable!")) << "the refused copy, at once";
  log.Clear();
  // The first one, dropped by a reconnection, still tells its own callback.
  socket().refuseSends = false;
  events().OnReconnected();
  Frame();
  EXPECT_TRUE(log.Contains("Error trying to send RequestJoinTable!"));
}

TEST_F(NetworkControllerTest, SentRequestsAreToldThroughTheClientOnce) {
  NetworkController& controller = StartScripted();
  LogIn();
  // Only the difference is checked, so sends announced before this point do not matter. Three
  // requests follow, of which the friends list and the login count.
  const int before = socket().reported;
  controller._RequestGetFriends();
  controller._RequestLogin("guest", "", "device-under-test", "Linux", "device-under-test");
  controller._RequestCheckLogin(std::string("guest"), "", "device-under-test");
  EXPECT_EQ(socket().reported - before, 2) << "a check-login is told to nobody";
}

TEST_F(NetworkControllerTest, ALoginChecksAnswerReachesTheBindingAndARefusalNamesNobody) {
  StartScripted();
  LogIn();
  auto owned = Reply<model::ResponseCheckLogin>();
  owned->responsePlayerData = PlayerData("p-9", "USERNAME");
  events().OnResponseMessage(nullptr, owned);
  // A successful check without player data means that the login belongs to nobody, recorded as
  // "CheckLogin:none"; the refusal below must go to the failure hook instead.
  events().OnResponseMessage(nullptr, Reply<model::ResponseCheckLogin>());
  events().OnResponseMessage(nullptr, Reply<model::ResponseCheckLogin>("ERR_AUTHENTICATION_FAILED"));
  Frame();
  EXPECT_TRUE(hooks_->Called("CheckLogin:p-9"));
  EXPECT_TRUE(hooks_->Called("CheckLogin:none"));
  EXPECT_TRUE(hooks_->Called("CheckLoginFailed:ERR_AUTHENTICATION_FAILED"));
  // rfind with position 0 tests for a prefix. The colon keeps "CheckLoginFailed:" out of the
  // count, leaving the owned and the unowned answer.
  EXPECT_EQ(std::count_if(hooks_->calls.begin(), hooks_->calls.end(),
                          [](const std::string& c) { return c.rfind("CheckLogin:", 0) == 0; }),
            2) << "a refused check is no login of nobody";
}

TEST_F(NetworkControllerTest, OuterGameOptionsAsksForThePlayersData) {
  StartScripted();
  LogIn();
  const std::size_t before = record_->sent.size();
  // The component reaches the controller without being handed it, and the request goes out during
  // the call, with no frame needed.
  runtime_.CreateGameObject("Options").AddComponent<OuterGameOptions>().RequestPlayerData();
  ASSERT_EQ(record_->sent.size(), before + 1);
  EXPECT_EQ(record_->sent.back().event, "requestMessage");
  EXPECT_EQ(record_->sent.back().request->_class, std::string(model::RequestPlayerGameData::kTypeName));
}

TEST_F(NetworkControllerTest, ServerTimeFollowsTheClientsOffset) {
  NetworkController& controller = StartScripted();
  const auto before = std::chrono::system_clock::now();
  const auto server = controller.GetServerTime();
  const auto after = std::chrono::system_clock::now();
  // The scripted offset of 1500 ms is subtracted from the local clock, so 12:00:02.000 gives
  // 12:00:00.500. Bracketing the call between two readings avoids depending on how long it takes.
  EXPECT_LE(server, std::chrono::time_point_cast<std::chrono::milliseconds>(after) - std::chrono::milliseconds(1500));
  // The extra millisecond leaves room for rounding to whole milliseconds.
  EXPECT_GE(server + std::chrono::milliseconds(1501), std::chrono::time_point_cast<std::chrono::milliseconds>(before));
}

TEST_F(NetworkControllerTest, ThrowingHookCostsOnlyItsTask) {
  struct ThrowingHooks : RecordingHooks {
    // Only this hook throws; the others still record, so the failure is limited to the task that
    // shows the message.
    void ShowMessage(const std::string&) override { throw std::runtime_error("boom"); }
  };
  auto throwing = std::make_shared<ThrowingHooks>();
  NetworkController::SetHooks(NetworkHooks::Of(throwing));
  StartScripted();
  // A failed name change with an unlisted status is shown as a message, which sets off the throw.
  // The join waits behind it in the same frame, so it is applied only if the exception is caught
  // per task.
  events().OnResponseMessage(nullptr, Reply<model::ResponseSetName>("ERR_X"));
  auto join = Reply<model::ResponseJoinTable>();
  join->responseTable = std::make_shared<model::Table>();
  events().OnResponseMessage(nullptr, join);
  Frame();
  EXPECT_TRUE(model().table()) << "the next task still ran";
}

}  // namespace
}  // namespace net::testing
