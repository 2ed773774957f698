// GameSocketIOClient against the real Socket.IO 2 server in tests/peer, which decodes
// every request, checks its signature against the socket id and answers.
#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "EventLog.h"
#include "PeerProcess.h"
#include "SocketPeerTest.h"
#include "TestCertificates.h"
#include "model/request/RequestLogin.h"
#include "model/request/RequestSetName.h"
#include "model/response/ResponseLogin.h"
#include "net/GameSocketIOClient.h"
#include "platform/core/Log.h"

namespace net {
namespace {

using namespace std::chrono_literals;
using model::Ref;
using model::RequestMessage;
using model::ResponseMessage;
using testpeer::FastSocketOptions;
using testpeer::PeerOptions;
using Json = nlohmann::json;

// One recorded listener call. Fields a slot has no value for stay empty or null. On a response
// slot a null request carries meaning: the reply came in after its pending entry was gone.
struct Call {
  std::string name;  // listener slot
  // For OnDisconnected the reason and the closing side, as in "transport close|client"; for
  // OnReconnectAttempt the attempt number as text; otherwise empty.
  std::string detail;
  Ref<RequestMessage> request;
  Ref<ResponseMessage> response;
};

// Records the listener's calls in order; a test awaits the ones it needs.
class RecordingListener : public GameSocket::Listener, public testpeer::EventLog<Call> {
 public:
  // The sent request, for identity checks: the client's pending entry (and then the
  // reply's) keeps it alive.
  static Ref<RequestMessage> Unowned(const RequestMessage& request) {
    // The aliasing constructor with an empty owner stores the address without a reference count,
    // so the log does not extend the request's life. Comparing such a Ref with an owning one still
    // works, because shared_ptr equality compares the stored addresses. The const_cast merely fits
    // the field's type.
    return Ref<RequestMessage>(Ref<RequestMessage>{}, const_cast<RequestMessage*>(&request));
  }
  void OnConnected() override { Add({"OnConnected", "", nullptr, nullptr}); }
  void OnDisconnected(const std::string& reason, bool server) override {
    Add({"OnDisconnected", reason + (server ? "|server" : "|client"), nullptr, nullptr});
  }
  void OnConnectError() override { Add({"OnConnectError", "", nullptr, nullptr}); }
  void OnReconnectAttempt(std::int32_t attempt) override { Add({"OnReconnectAttempt", std::to_string(attempt), nullptr, nullptr}); }
  void OnReconnected() override { Add({"OnReconnected", "", nullptr, nullptr}); }
  void OnRequestLogin(const model::RequestLogin& request) override { Add({"OnRequestLogin", "", Unowned(request), nullptr}); }
  void OnRequestMessage(const RequestMessage& request) override { Add({"OnRequestMessage", "", Unowned(request), nullptr}); }
  // Unlike the two request slots, the Refs here are shared owners, so request and response stay
  // readable for as long as the recorded call exists.
  void OnResponseLogin(const Ref<RequestMessage>& request, const Ref<model::ResponseLogin>& response) override {
    Add({"OnResponseLogin", "", request, response});
  }
  void OnResponseMessage(const Ref<RequestMessage>& request, const Ref<ResponseMessage>& response) override {
    Add({"OnResponseMessage", "", request, response});
  }
};

// Outcomes of one request's callbacks.
struct Outcome {
  // Guards both vectors. The handlers below capture this, so an Outcome must stay at its address
  // and outlive any callback that can still run. The mutex also makes the struct impossible to
  // copy or move.
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Ref<ResponseMessage>> replies;
  std::vector<std::string> errors;

  GameSocketIOClient::ResponseHandler OnReply() {
    return [this](const Ref<ResponseMessage>& r) {
      std::lock_guard lock(mutex);
      replies.push_back(r);
      changed.notify_all();
    };
  }
  GameSocketIOClient::ErrorHandler OnError() {
    return [this](const std::string& e) {
      std::lock_guard lock(mutex);
      errors.push_back(e);
      changed.notify_all();
    };
  }
  // Returns true as soon as one callback of either kind has run, at once if that happened earlier,
  // and false when the timeout passes first. It does not show that a second callback stays away;
  // tests check Total() for that.
  bool WaitAny(std::chrono::milliseconds timeout = 5s) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, timeout, [&] { return !replies.empty() || !errors.empty(); });
  }
  // Both sizes are read under one lock, so the sum belongs to a single moment even while callbacks
  // arrive.
  std::size_t Total() {
    std::lock_guard lock(mutex);
    return replies.size() + errors.size();
  }
  // Copies, under the lock: the callbacks run on the socket's thread.
  std::vector<Ref<ResponseMessage>> Replies() {
    std::lock_guard lock(mutex);
    return replies;
  }
  std::vector<std::string> Errors() {
    std::lock_guard lock(mutex);
    return errors;
  }
};

// Builds a fault command, with extra merged over the base keys: Fault("delay", {{"ms", 300}})
// gives cmd "fault", fault "delay", ms 300. A fault is set again before each request it should
// hit; the malformed-reply test gets a proper answer right after its last fault without clearing
// it.
Json Fault(const std::string& fault, Json extra = Json::object()) {
  Json command = {{"cmd", "fault"}, {"fault", fault}};
  command.update(extra);
  return command;
}

class GameSocketIOClientTest : public testpeer::SocketPeerTest {
 protected:
  // These cases are about the transport: every request is answered, logged in or not.
  void PreparePeer() override { PeerDo({{"cmd", "gameRequireLogin"}, {"on", false}}); }

  // Needs a started peer, since it reads peer_->Url(). The listener is added before Connect so
  // that OnConnected cannot be missed. A failed ASSERT here returns from this helper and marks the
  // test failed, but does not by itself leave the calling test body.
  void ConnectClient(platform::SocketIOOptions options = FastSocketOptions()) {
    client_ = std::make_unique<GameSocketIOClient>(peer_->Url(), options);
    client_->AddListener(&listener_);
    client_->Connect([this](const std::string& e) { connectErrors_.push_back(e); });
    ASSERT_TRUE(listener_.Wait("OnConnected")) << "not connected";
  }

  // A null answer from the peer fails the test and prints the command, so a fault or script that
  // was not accepted does not pass unnoticed.
  void PeerDo(const Json& command) { ASSERT_FALSE(peer_->Command(command).is_null()) << command.dump(); }

  // Sends a RequestSetName and returns it.
  Ref<model::RequestSetName> Send(Outcome& outcome, std::int64_t timeoutMs = 10000) {
    // A new object each time, so repeated sends do not collide in the client's duplicate check.
    // The caller keeps the returned Ref to read requestID, which it needs for matching and for
    // probing the pending table.
    auto request = std::make_shared<model::RequestSetName>(std::string("Whiskers"));
    client_->RequestMessage(request, outcome.OnReply(), outcome.OnError(), timeoutMs);
    return request;
  }

  // Declared before client_, so it is destroyed after it: the client holds a raw pointer to this
  // listener.
  RecordingListener listener_;
  std::unique_ptr<GameSocketIOClient> client_;
  std::vector<std::string> connectErrors_;
};

TEST_F(GameSocketIOClientTest, RequestAndReplyTravelSignedAndMatched) {
  StartPeer();
  ConnectClient();
  Outcome outcome;
  // The client builds this request itself, so the test gets hold of it through the listener's
  // OnRequestMessage record further down.
  client_->RequestServerStatus(outcome.OnReply(), outcome.OnError(), 10000);
  ASSERT_TRUE(outcome.WaitAny());
  ASSERT_EQ(outcome.Replies().size(), 1u);
  EXPECT_TRUE(outcome.Errors().empty());
  EXPECT_EQ(outcome.Replies()[0]->_class, "com.orvek.game.model.response.ResponseServerStatus");

  // The server's own view of the request, which shows what really went over the wire rather than
  // what the client believes it sent.
  auto seen = peer_->WaitEvent("request");
  ASSERT_FALSE(seen.is_null());
  EXPECT_EQ(seen["name"], "requestServerStatus");
  EXPECT_EQ(seen["signatureOk"], true) << "signed with the socket id as prefix";
  EXPECT_EQ(seen["idsMatch"], true);
  EXPECT_EQ(seen["class"], "com.orvek.game.model.request.RequestServerStatus");

  auto sent = listener_.Wait("OnRequestMessage");
  ASSERT_TRUE(sent);
  auto received = listener_.Wait("OnResponseMessage");
  ASSERT_TRUE(received);
  ASSERT_TRUE(received->request) << "the reply found its request";
  // Compares addresses: the reply must be paired with the very object that was sent, not with an
  // equal copy.
  EXPECT_EQ(received->request, sent->request);
  EXPECT_EQ(received->response->requestID, sent->request->requestID);
  EXPECT_EQ(seen["requestID"], *sent->request->requestID);
  // RemovePendingRequest serves as a probe here and in later tests. It returns false when no entry
  // has that id, which is what a finished request must leave behind.
  EXPECT_FALSE(client_->RemovePendingRequest(*sent->request->requestID)) << "entry left behind";
  EXPECT_NE(client_->serverTimeDifferenceInMilliseconds(), 0.0);
  EXPECT_TRUE(client_->IsConnected());
  EXPECT_EQ(client_->GetSocketID(), peer_->WaitEvent("connection")["sid"].get<std::string>());
}

TEST_F(GameSocketIOClientTest, LoginRepliesArriveOnTheirOwnEvent) {
  StartPeer();
  ConnectClient();
  // Puts a known player id into the answer to RequestLogin, so that the check below proves the
  // field was decoded into the login type.
  PeerDo({{"cmd", "script"},
          {"requestClass", "com.orvek.game.model.request.RequestLogin"},
          {"fields", {{"responsePlayerID", "p-1"}}}});
  auto request = std::make_shared<model::RequestLogin>(std::string("GUEST"), std::string("device-1"),
                                                       std::string("token-sha1"), std::string("Linux"),
                                                       std::string("device-1"), std::string("Unknown"), std::nullopt);
  Outcome outcome;
  client_->RequestLogin(request, outcome.OnReply(), outcome.OnError(), 10000);
  auto reply = listener_.Wait("OnResponseLogin");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->request, request);
  // The log stores the base type, so the cast recovers the login reply. A null result would mean
  // that another class had been delivered.
  auto login = std::dynamic_pointer_cast<model::ResponseLogin>(reply->response);
  ASSERT_TRUE(login);
  EXPECT_EQ(login->responsePlayerID, "p-1");
  EXPECT_EQ(listener_.Count("OnRequestLogin"), 1);
  // The listener record alone does not show that the request's own callback has run, so it is
  // awaited separately.
  ASSERT_TRUE(outcome.WaitAny());
  EXPECT_EQ(outcome.Replies().size(), 1u);
}

TEST_F(GameSocketIOClientTest, TimeOutReportsErrTimeoutOnceAndLeavesNoEntry) {
  StartPeer();
  ConnectClient();
  // With the reply dropped, the 50 ms time-out is the one thing left that can end the request.
  PeerDo(Fault("drop"));
  Outcome outcome;
  auto request = Send(outcome, 50);
  ASSERT_TRUE(outcome.WaitAny());
  ASSERT_EQ(outcome.Errors(), std::vector<std::string>{"ERR_TIMEOUT"});
  EXPECT_FALSE(client_->RemovePendingRequest(*request->requestID));
  // Another request round trip lasts several time-out intervals: a repeating timer would
  // have fired again by then.
  PeerDo(Fault("delay", {{"ms", 300}}));
  // A separate Outcome, so that anything added to the first one during this 300 ms round trip, six
  // times the 50 ms time-out, must come from the finished request.
  Outcome later;
  Send(later);
  ASSERT_TRUE(later.WaitAny());
  EXPECT_EQ(outcome.Total(), 1u);
  EXPECT_TRUE(outcome.Replies().empty());
}

// Reply and time-out compete for the same pending entry. Whichever takes it ends the request, and
// the loser must not run a callback.
TEST_F(GameSocketIOClientTest, ReplyRacingItsTimeOutEndsTheRequestExactlyOnce) {
  StartPeer();
  ConnectClient();
  constexpr int kRounds = 60;
  std::vector<std::unique_ptr<Outcome>> outcomes;
  for (int i = 0; i < kRounds; ++i) {
    // Delays cycle through 15 to 24 ms around the 20 ms time-out. With i = 0 the reply is due 5 ms
    // early, with i = 5 at the same moment, with i = 9 it is 4 ms late, so both outcomes and near
    // ties come up.
    PeerDo(Fault("delay", {{"ms", 15 + i % 10}}));
    // Held by pointer because an Outcome cannot move when the vector grows, and the handlers keep
    // its address.
    outcomes.push_back(std::make_unique<Outcome>());
    Send(*outcomes.back(), 20);
  }
  // Every reply reaches the listeners (with or without its request) once it came.
  ASSERT_TRUE(listener_.Wait("OnResponseMessage", kRounds, 10s)) << "not every reply arrived";
  int replied = 0;
  for (auto& o : outcomes) {
    ASSERT_TRUE(o->WaitAny());
    EXPECT_EQ(o->Total(), 1u) << "a request ended twice";
    replied += static_cast<int>(o->Replies().size());
  }
  // Cross-check between the two views. If 25 of the 60 replies beat their time-out, 25 reply
  // callbacks ran and exactly 25 listener calls must carry a request; the other 35 carry null.
  int matched = 0;
  for (const auto& call : listener_.Entries()) matched += call.name == "OnResponseMessage" && call.request != nullptr;
  EXPECT_EQ(matched, replied) << "a reply callback ran without its request being matched";
}

TEST_F(GameSocketIOClientTest, ReplyAfterItsTimeOutReachesTheListenersWithoutARequest) {
  StartPeer();
  ConnectClient();
  // The reply is due about 350 ms after the 50 ms time-out, so the pending entry is gone by the
  // time it arrives.
  PeerDo(Fault("delay", {{"ms", 400}}));
  Outcome outcome;
  auto request = Send(outcome, 50);
  auto late = listener_.Wait("OnResponseMessage");
  ASSERT_TRUE(late);
  EXPECT_EQ(late->request, nullptr);
  // The id comes from the reply itself, so a listener can still tell which request it answers
  // although the request is null.
  EXPECT_EQ(late->response->requestID, request->requestID);
  EXPECT_EQ(outcome.Errors(), std::vector<std::string>{"ERR_TIMEOUT"});
  EXPECT_TRUE(outcome.Replies().empty());
}

TEST_F(GameSocketIOClientTest, DuplicateRequestIdIsRefusedWhileTheFirstIsPending) {
  StartPeer();
  ConnectClient();
  // Keeps the first request pending while the same object, and so the same id, is offered twice
  // more.
  PeerDo(Fault("delay", {{"ms", 300}}));
  Outcome first;
  auto request = Send(first);
  platform::LogCapture log;
  Outcome second;
  // For a duplicate SendRequest just returns false and calls neither handler. That differs from
  // the null, uninitialized and closing-socket cases, where it reports an error itself.
  EXPECT_FALSE(client_->SendRequest("requestMessage", request, second.OnReply(), second.OnError(), 10000));
  EXPECT_TRUE(log.Contains("Duplicate request detected, discard: com.orvek.tabby.game.model.request.RequestSetName id:" +
                           *request->requestID));
  EXPECT_EQ(second.Total(), 0u) << "SendRequest itself reports nothing";
  // RequestMessage turns the false result into ERR_NETWORK_ERROR. The error is read without
  // waiting, so it has to be delivered before the call returns.
  client_->RequestMessage(request, second.OnReply(), second.OnError(), 10000);
  EXPECT_EQ(second.Errors(), std::vector<std::string>{"ERR_NETWORK_ERROR"});
  ASSERT_TRUE(first.WaitAny());
  EXPECT_EQ(first.Replies().size(), 1u) << "the first request stays pending and gets its reply";
  // Listeners hear of accepted requests; the two refused attempts add nothing.
  EXPECT_EQ(listener_.Count("OnRequestMessage"), 1);
}

TEST_F(GameSocketIOClientTest, ServerDisconnectTearsDown) {
  StartPeer();
  ConnectClient();
  PeerDo({{"cmd", "disconnect"}});
  auto disconnected = listener_.Wait("OnDisconnected");
  ASSERT_TRUE(disconnected);
  // The "server" side marks a deliberate close by the server. The client tears down after it,
  // whereas a lost transport leads to reconnect attempts.
  EXPECT_EQ(disconnected->detail, "io server disconnect|server");
  // The tear-down follows the listeners' call on the socket's thread.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (client_->GetSocketID() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(client_->GetSocketID());
  EXPECT_FALSE(client_->IsConnected());
  // After the tear-down there is no socket to send on, and SendRequest itself tells the error
  // handler so, in addition to returning false.
  Outcome outcome;
  EXPECT_FALSE(client_->SendRequest("requestMessage", std::make_shared<model::RequestSetName>(), outcome.OnReply(),
                                    outcome.OnError(), 10000));
  EXPECT_EQ(outcome.Errors(), std::vector<std::string>{"UNINITIALIZED"});
}

TEST_F(GameSocketIOClientTest, LostConnectionIsReconnectedAndReportedAsReconnect) {
  StartPeer();
  ConnectClient();
  PeerDo({{"cmd", "kill"}});
  auto disconnected = listener_.Wait("OnDisconnected");
  ASSERT_TRUE(disconnected);
  // Killing the connection is seen as a transport loss on the client side, which is the case that
  // starts reconnecting.
  EXPECT_EQ(disconnected->detail, "transport close|client");
  auto attempt = listener_.Wait("OnReconnectAttempt");
  ASSERT_TRUE(attempt);
  // Attempts are counted from 1.
  EXPECT_EQ(attempt->detail, "1");
  ASSERT_TRUE(listener_.Wait("OnReconnected"));
  EXPECT_FALSE(client_->IsReconnecting());
  // The status request a reconnection triggers is signed for the new session.
  Outcome outcome;
  client_->RequestServerStatus(outcome.OnReply(), outcome.OnError(), 10000);
  ASSERT_TRUE(outcome.WaitAny());
  EXPECT_EQ(outcome.Replies().size(), 1u);
  EXPECT_EQ(listener_.Count("OnConnected"), 1) << "a reconnection is not a second connect";
}

TEST_F(GameSocketIOClientTest, ARequestQueuedWhileOfflineIsSignedForTheSessionItGoesOutOn) {
  StartPeer();
  ConnectClient();
  const std::string firstSession = peer_->WaitEvent("connection")["sid"];
  // The sessions after the loss are held out of the namespace until released, so the
  // request waits across more than one session id before it can go out.
  PeerDo({{"cmd", "holdNamespace"}, {"on", true}});
  PeerDo({{"cmd", "kill"}});
  ASSERT_TRUE(listener_.Wait("OnDisconnected"));
  Outcome outcome;
  // Sent while disconnected. It is neither refused nor failed, but kept until a session is ready;
  // the signature depends on the socket id, so one made now would not fit the later session.
  auto request = Send(outcome);
  // Waits until a new session is really stopped at the namespace before releasing it, so that the
  // queued request does pass through a held session.
  ASSERT_FALSE(peer_->WaitEvent("held").is_null());
  PeerDo({{"cmd", "holdNamespace"}, {"on", false}});

  ASSERT_TRUE(outcome.WaitAny(8s));
  EXPECT_TRUE(outcome.Errors().empty());
  ASSERT_EQ(outcome.Replies().size(), 1u) << "the peer answers only a valid signature";
  // Matched by id because the client also sends a status request of its own after a reconnection.
  auto seen = peer_->WaitEvent([&](const Json& e) { return e.value("event", "") == "request" && e.value("requestID", "") == *request->requestID; });
  ASSERT_FALSE(seen.is_null());
  EXPECT_EQ(seen["signatureOk"], true);
  const auto finalSession = client_->GetSocketID();
  ASSERT_TRUE(finalSession);
  EXPECT_NE(*finalSession, firstSession);
}

// A listener that holds the socket's thread inside OnDisconnected until released: the
// moment after the library has closed for good and before the client has torn down.
class HoldingListener : public RecordingListener {
 public:
  void OnDisconnected(const std::string& reason, bool server) override {
    // Recorded before blocking, so the test's Wait("OnDisconnected") returns while the socket's
    // thread is still held below.
    RecordingListener::OnDisconnected(reason, server);
    std::unique_lock lock(mutex_);
    // The flag covers a Release that comes before the wait as well as spurious wake-ups. The 5 s
    // bound lets the socket's thread go on if a test fails before it calls Release.
    released_.wait_for(lock, 5s, [&] { return release_; });
  }
  void Release() {
    std::lock_guard lock(mutex_);
    release_ = true;
    released_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
};

TEST_F(GameSocketIOClientTest, ASendRefusedByTheClosingSocketTellsItsErrorCallback) {
  StartPeer();
  HoldingListener holding;
  // Built by hand because ConnectClient would register listener_ instead of the holding listener.
  client_ = std::make_unique<GameSocketIOClient>(peer_->Url(), FastSocketOptions());
  client_->AddListener(&holding);
  client_->Connect({});
  ASSERT_TRUE(holding.Wait("OnConnected"));
  PeerDo({{"cmd", "disconnect"}});
  ASSERT_TRUE(holding.Wait("OnDisconnected"));

  Outcome direct;
  auto first = std::make_shared<model::RequestSetName>(std::string("Whiskers"));
  // The socket object still exists at this point, so the result is ERR_NETWORK_ERROR and not the
  // UNINITIALIZED seen after a tear-down.
  EXPECT_FALSE(client_->SendRequest("requestMessage", first, direct.OnReply(), direct.OnError(), 10000));
  Outcome viaMessage;
  auto second = std::make_shared<model::RequestSetName>(std::string("Mittens"));
  client_->RequestMessage(second, viaMessage.OnReply(), viaMessage.OnError(), 10000);
  holding.Release();

  EXPECT_EQ(direct.Errors(), std::vector<std::string>{"ERR_NETWORK_ERROR"});
  // A single entry: SendRequest has reported the error already, and RequestMessage must not add
  // the same one again.
  EXPECT_EQ(viaMessage.Errors(), std::vector<std::string>{"ERR_NETWORK_ERROR"}) << "told once";
  EXPECT_FALSE(client_->RemovePendingRequest(*first->requestID));
  EXPECT_FALSE(client_->RemovePendingRequest(*second->requestID));
  // A refused send must not be announced to the listeners as a request.
  EXPECT_EQ(holding.Count("OnRequestMessage"), 0);
  client_.reset();  // before the listener it holds
}

TEST_F(GameSocketIOClientTest, ARequestTooLargeToSendTellsItsErrorCallback) {
  StartPeer();
  platform::SocketIOOptions options = FastSocketOptions();
  options.maxMessageBytes = 4096;
  ConnectClient(options);
  // Random text: compression cannot bring it under the limit.
  std::string name;
  // A fixed seed gives the same text on every run, and unsigned arithmetic wraps by definition.
  std::uint32_t x = 12345;
  for (int i = 0; i < 8000; ++i) {
    x = x * 1103515245u + 12345u;
    // Uses the upper bits, because the low bits of such a generator repeat after short periods and
    // would compress well. A random letter out of 26 carries about 4.7 bits, so 8000 of them need
    // roughly 4700 bytes even when packed ideally, above the 4096 limit.
    name.push_back(static_cast<char>('a' + (x >> 16) % 26));
  }
  Outcome outcome;
  auto request = std::make_shared<model::RequestSetName>(name);
  client_->RequestMessage(request, outcome.OnReply(), outcome.OnError(), 10000);
  // The 2 s wait is far shorter than the request's 10 s time-out, so an error seen here comes from
  // the refused send.
  ASSERT_TRUE(outcome.WaitAny(2s)) << "not left to its time-out";
  EXPECT_EQ(outcome.Errors(), std::vector<std::string>{"ERR_NETWORK_ERROR"});
  EXPECT_FALSE(client_->RemovePendingRequest(*request->requestID));
  // The connection goes on.
  Outcome next;
  Send(next);
  ASSERT_TRUE(next.WaitAny());
  EXPECT_EQ(next.Replies().size(), 1u);
}

TEST_F(GameSocketIOClientTest, ReconnectAttemptsAboveTheLimitTearDown) {
  StartPeer();
  ConnectClient();
  client_->SetMaxReconnectAttempts(2);
  peer_.reset();  // the server is gone for good
  // With a limit of 2, attempts 1 and 2 are allowed. The third is still reported to the listeners
  // and then ends the reconnecting, hence the wait for three records.
  ASSERT_TRUE(listener_.Wait("OnReconnectAttempt", 3));
  // The listeners hear of the attempt before the socket thread tears down.
  for (auto deadline = std::chrono::steady_clock::now() + 5s;
       client_->IsReconnecting() && std::chrono::steady_clock::now() < deadline;)
    std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(client_->GetSocketID());
  EXPECT_FALSE(client_->IsReconnecting());
  Outcome outcome;
  EXPECT_FALSE(client_->SendRequest("requestMessage", std::make_shared<model::RequestSetName>(), outcome.OnReply(),
                                    outcome.OnError(), 10000));
  EXPECT_EQ(outcome.Errors(), std::vector<std::string>{"UNINITIALIZED"});
  // The last record must still be the third attempt: giving up adds no OnDisconnected or
  // OnConnectError of its own.
  EXPECT_EQ(listener_.Entries().back().name, "OnReconnectAttempt") << "nothing after the tear-down";
}

TEST_F(GameSocketIOClientTest, HeartbeatKeepsTheConnectionAndMeasuresThePing) {
  PeerOptions options;
  // Short intervals let the test see several heartbeats within about half a second.
  options.pingIntervalMs = 100;
  options.pingTimeoutMs = 400;
  StartPeer(options);
  ConnectClient();
  for (int i = 0; i < 5; ++i) ASSERT_FALSE(peer_->WaitEvent("ping").is_null()) << "ping " << i;
  EXPECT_EQ(listener_.Count("OnDisconnected"), 0);
  // Zero is accepted because a local round trip can take less than a millisecond. The upper bound
  // is the ping time-out set above.
  EXPECT_GE(client_->GetLastPingDelayInMillis(), 0);
  EXPECT_LT(client_->GetLastPingDelayInMillis(), 400);
  Outcome outcome;
  Send(outcome);
  ASSERT_TRUE(outcome.WaitAny());
  EXPECT_EQ(outcome.Replies().size(), 1u);
}

TEST_F(GameSocketIOClientTest, ConnectionTimesOutAfterFiveSeconds) {
  StartPeer();
  platform::LogCapture log;
  // No options are passed, so the client's default connect time-out of 5000 ms applies and not the
  // shorter one from FastSocketOptions.
  client_ = std::make_unique<GameSocketIOClient>("ws://127.0.0.1:" + std::to_string(peer_->SilentPort()));
  client_->AddListener(&listener_);
  auto started = std::chrono::steady_clock::now();
  client_->Connect(nullptr);
  ASSERT_TRUE(listener_.Wait("OnConnectError", 1, 15s));
  // The clock starts before Connect, and 100 ms of slack allows for timer rounding. An immediate
  // refusal would fail here, because it would not last that long.
  EXPECT_GE(std::chrono::steady_clock::now() - started, 4900ms);
  EXPECT_TRUE(log.Contains("Connect timeout 5000"));
  EXPECT_FALSE(client_->GetSocketID());
  EXPECT_FALSE(client_->IsConnected());
  EXPECT_EQ(listener_.Count("OnConnected"), 0);
}

TEST_F(GameSocketIOClientTest, SendingWithoutAConnection) {
  // Connect is not called on this client, so the address is never dialled.
  GameSocketIOClient client("ws://127.0.0.1:1");
  Outcome direct;
  EXPECT_FALSE(client.SendRequest("requestMessage", std::make_shared<model::RequestSetName>(), direct.OnReply(),
                                  direct.OnError(), 10000));
  EXPECT_EQ(direct.Errors(), std::vector<std::string>{"UNINITIALIZED"});
  Outcome viaMessage;
  auto request = std::make_shared<model::RequestSetName>();
  client.RequestMessage(request, viaMessage.OnReply(), viaMessage.OnError(), 10000);
  // Two entries, in order: SendRequest reports UNINITIALIZED and returns false, then
  // RequestMessage adds its general ERR_NETWORK_ERROR. A caller's error handler must therefore
  // cope with being called twice in this state.
  EXPECT_EQ(viaMessage.Errors(), (std::vector<std::string>{"UNINITIALIZED", "ERR_NETWORK_ERROR"}));
  EXPECT_FALSE(client.RemovePendingRequest(*request->requestID));

  GameSocketIOClient noUrl(std::nullopt);
  std::vector<std::string> errors;
  noUrl.Connect([&](const std::string& e) { errors.push_back(e); });
  // Checked straight after Connect, so a missing URL has to be reported before Connect returns.
  EXPECT_EQ(errors, std::vector<std::string>{"URL is null"});

  GameSocketIOClient badUrl("gopher://127.0.0.1:1");
  // The vector is shared with the previous client's handler; clearing it makes the size check
  // below count this client's errors alone.
  errors.clear();
  badUrl.Connect([&](const std::string& e) { errors.push_back(e); });
  ASSERT_EQ(errors.size(), 1u);
  // rfind with position 0 is a prefix test. The rest of the text is left open and printed on
  // failure.
  EXPECT_EQ(errors[0].rfind("Exception: ", 0), 0u) << errors[0];
  EXPECT_FALSE(badUrl.GetSocketID());
}

TEST_F(GameSocketIOClientTest, ServerThatNeverLetsTheClientIntoTheNamespaceTimesOut) {
  StartPeer();
  // Set before the client exists, so that its very first session is held.
  PeerDo({{"cmd", "holdNamespace"}, {"on", true}});
  platform::LogCapture log;
  client_ = std::make_unique<GameSocketIOClient>(peer_->Url(), FastSocketOptions());
  client_->AddListener(&listener_);
  client_->Connect({});
  // Proves that the transport handshake went through, so the time-out below covers the whole way
  // into the namespace and not just the opening of the socket.
  ASSERT_FALSE(peer_->WaitEvent("held").is_null()) << "the session opened";
  ASSERT_TRUE(listener_.Wait("OnConnectError")) << "no end to connecting";
  // 2000 ms follows from the fast options; the default client in the test above logs 5000.
  EXPECT_TRUE(log.Contains("Connect timeout 2000"));
  EXPECT_EQ(listener_.Count("OnConnected"), 0);
  // The tear-down follows the listeners' call on the socket's thread.
  const auto deadline = std::chrono::steady_clock::now() + 2s;
  while (client_->GetSocketID() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(client_->IsConnected());
  EXPECT_FALSE(client_->GetSocketID()) << "torn down while still connecting";
}

TEST_F(GameSocketIOClientTest, InvalidFrameFromAPeerThatKeepsTcpOpenEndsTheConnectionSoon) {
  StartPeer();  // heartbeat: 25 s interval, 20 s time-out
  ConnectClient();
  PeerDo({{"cmd", "badFrame"}});
  // Well before the heartbeat would notice.
  const auto disconnected = listener_.Wait("OnDisconnected", 1, 8s);
  ASSERT_TRUE(disconnected);
  EXPECT_EQ(disconnected->detail, "transport close|client");
}

TEST_F(GameSocketIOClientTest, NullRequestIsInvalid) {
  StartPeer();
  ConnectClient();
  Outcome outcome;
  // Refused on the argument check although the connection is up. The error handler is told before
  // the call returns, so no wait follows.
  EXPECT_FALSE(client_->SendRequest("requestMessage", nullptr, outcome.OnReply(), outcome.OnError(), 10000));
  EXPECT_EQ(outcome.Errors(), std::vector<std::string>{"ERR_INVALID_PARAMS"});
}

TEST_F(GameSocketIOClientTest, DestroyEndsPendingRequestsSilently) {
  StartPeer();
  ConnectClient();
  // A time-out far enough out that a loaded machine still destroys first (the
  // request must reach the server and the server say so before), a reply before it.
  constexpr auto kTimeOut = 4000ms;
  PeerDo(Fault("delay", {{"ms", 500}}));
  Outcome outcome;
  const auto sent = std::chrono::steady_clock::now();
  Send(outcome, kTimeOut.count());
  // Destroyed once the request is on the server, so that a reply is really coming.
  ASSERT_FALSE(peer_->WaitEvent("request").is_null());
  client_->Destroy();
  // Checks the test's own premise: had the time-out passed first, its callback would have been
  // legitimate and the silence below would prove nothing.
  ASSERT_LT(std::chrono::steady_clock::now() - sent, kTimeOut) << "destroyed only after the time-out";
  EXPECT_FALSE(client_->GetSocketID());
  // Past both the reply and the time-out: neither callback may run.
  ASSERT_FALSE(peer_->WaitEvent("replied").is_null());
  // What is left until 500 ms after the time-out. If 600 ms have gone by since the send, this
  // gives 4000 + 500 - 600 = 3900 ms, all of which WaitAny must sit out to return false.
  const auto pastTimeOut = sent + kTimeOut + 500ms - std::chrono::steady_clock::now();
  EXPECT_FALSE(outcome.WaitAny(std::chrono::duration_cast<std::chrono::milliseconds>(pastTimeOut)));
  EXPECT_EQ(listener_.Count("OnResponseMessage"), 0);
}

// One reply in a running sequence. The two offsets have opposite signs: a server 10000 ms behind
// the device is serverAheadMs -10000 and expected +10000.
struct ClockStep {
  const char* name;
  long long serverAheadMs;  // server clock minus device clock for this reply
  bool omitTime;
  double expected;  // offset after the reply (device minus server), ms
};

TEST_F(GameSocketIOClientTest, ServerClockOffsetFollowsTheFastestReply) {
  StartPeer();
  ConnectClient();
  // All steps share one client, so each builds on the offset left by the one before and their
  // order matters. Time spent travelling makes device minus server larger, so a smaller value
  // counts as a faster reply: 8000 replaces 10000, and 11000 is ignored. At 14000 the value is
  // 6000 above the kept 8000 and is taken as a new clock, so the switch-over lies above 3000 and
  // at or below 6000.
  const ClockStep steps[] = {
      {"no server time yet leaves it unknown", 0, true, 0},
      {"the first reply sets it", -10000, false, 10000},
      {"2000 ms faster replaces it", -8000, false, 8000},
      {"3000 ms slower does not", -11000, false, 8000},
      {"a reply without a server time leaves it", 0, true, 8000},
      {"6000 ms slower re-sets it", -14000, false, 14000},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    Json script = {{"cmd", "script"}, {"serverClockOffsetMs", step.serverAheadMs}, {"omitServerTime", step.omitTime}};
    PeerDo(script);
    Outcome outcome;
    Send(outcome);
    ASSERT_TRUE(outcome.WaitAny());
    ASSERT_EQ(outcome.Replies().size(), 1u);
    // The 500 ms tolerance absorbs the real travel time, which adds to the scripted shift.
    EXPECT_NEAR(client_->serverTimeDifferenceInMilliseconds(), step.expected, 500);
    // Server time is device time minus the offset: with an offset of 8000 it must read 8 s behind
    // the device.
    auto serverNow = client_->GetServerTime();
    auto expectedNow = std::chrono::system_clock::now() - std::chrono::milliseconds(static_cast<long long>(step.expected));
    EXPECT_LT(std::chrono::abs(serverNow - std::chrono::time_point_cast<std::chrono::milliseconds>(expectedNow)), 1000ms);
  }
}

// A kind of broken reply and whether dropping it must leave an "Invalid Response Message" line in
// the log.
struct BadReply {
  const char* kind;
  bool logged;
};

TEST_F(GameSocketIOClientTest, MalformedRepliesAreDroppedAndLoggedWithoutContent) {
  StartPeer();
  ConnectClient();
  // Planted in a reply field, so that any log line quoting reply content would contain it.
  const std::string secret = "SECRET-c0ffee";
  PeerDo({{"cmd", "script"}, {"fields", {{"responseStatus", secret}}}});
  // Each kind must end the same way for the caller; the empty reply differs in being dropped
  // without a log line.
  const BadReply replies[] = {{"noquotes", true},     {"badbase64", true}, {"rawdeflate", true},
                              {"notjson", true},      {"unknownclass", true}, {"garbage", true},
                              {"empty", false}};
  for (const auto& bad : replies) {
    SCOPED_TRACE(bad.kind);
    // A new capture per kind keeps the lines of one case from counting for the next.
    platform::LogCapture log;
    PeerDo(Fault("garbage", {{"kind", bad.kind}}));
    Outcome outcome;
    // Every kind waits out its time-out, so 300 ms keeps the seven cases to about two seconds.
    Send(outcome, 300);
    ASSERT_TRUE(outcome.WaitAny());
    EXPECT_EQ(outcome.Errors(), std::vector<std::string>{"ERR_TIMEOUT"}) << "the reply was not dropped";
    // The count runs over the whole test, so it must still be zero after every kind.
    EXPECT_EQ(listener_.Count("OnResponseMessage"), 0);
    bool invalidLogged = false;
    for (const auto& line : log.Texts()) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
      invalidLogged |= line.rfind("Invalid Response Message", 0) == 0;
    }
    EXPECT_EQ(invalidLogged, bad.logged);
  }
  // Still connected and working.
  PeerDo({{"cmd", "script"}, {"fields", Json::object()}});
  Outcome outcome;
  Send(outcome);
  ASSERT_TRUE(outcome.WaitAny());
  EXPECT_EQ(outcome.Replies().size(), 1u);
  EXPECT_EQ(listener_.Count("OnDisconnected"), 0);
}

TEST_F(GameSocketIOClientTest, ANonLoginReplyOnTheLoginEventIsRefused) {
  StartPeer();
  ConnectClient();
  // Sends a well-formed reply under the wrong event name, so the refusal rests on its class and
  // not on broken data.
  PeerDo({{"cmd", "script"}, {"replyEvent", "responseLogin"}});
  platform::LogCapture log;
  Outcome outcome;
  Send(outcome, 300);
  ASSERT_TRUE(outcome.WaitAny());
  // The refused reply does not end its request; the pending entry stays until the 300 ms time-out.
  EXPECT_EQ(outcome.Errors(), std::vector<std::string>{"ERR_TIMEOUT"});
  EXPECT_TRUE(log.Contains("Invalid Response Login type : com.orvek.tabby.game.model.response.ResponseSetName"))
      << testing::PrintToString(log.Texts());
  EXPECT_EQ(listener_.Count("OnResponseLogin"), 0);
}

class GameSocketIOClientTlsTest : public GameSocketIOClientTest {
 protected:
  testpeer::TestCertificates certs_;
};

TEST_F(GameSocketIOClientTlsTest, TrustedServerConnectsUntrustedDoesNot) {
  // Certificate creation can fail, and the message would then say why; nothing below makes sense
  // without them.
  ASSERT_EQ(certs_.Error(), "");
  // StartTlsPeer runs first, as the argument, so the peer's URL exists when ConnectClient reads
  // it. The options it returns are the ones this client connects with.
  ConnectClient(StartTlsPeer(certs_));
  Outcome outcome;
  Send(outcome);
  ASSERT_TRUE(outcome.WaitAny());
  EXPECT_EQ(outcome.Replies().size(), 1u);

  // Declared before the client that points to it, so it is destroyed after that client.
  RecordingListener refused;
  auto untrusted = FastSocketOptions();
  // The same server is dialled with a different CA, so the trust decision is what sets this client
  // apart from the first.
  untrusted.extraCaFile = certs_.OtherCaCert();
  GameSocketIOClient other(peer_->Url(), untrusted);
  other.AddListener(&refused);
  other.Connect(nullptr);
  ASSERT_TRUE(refused.Wait("OnConnectError"));
  EXPECT_FALSE(other.GetSocketID()) << "a failed first connection is torn down";
  EXPECT_EQ(refused.Count("OnConnected"), 0);
}

}  // namespace
}  // namespace net
