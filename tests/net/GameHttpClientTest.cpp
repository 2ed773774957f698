/*
 * Drives the HTTP game client against a separate peer server and checks what reaches the request's
 * own callbacks, the listeners and the log. Requests advance as the runtime's frames are stepped,
 * so a typical test tells the peer how to behave, starts a request, then steps frames until an
 * outcome is recorded and nothing is in flight. After that it compares the recorded replies or
 * error codes with the events the peer reports. The TLS test at the end does without the fixture
 * and starts one peer per certificate case.
 */
#include "net/GameHttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HttpTestSupport.h"
#include "TestCertificates.h"
#include "model/codec/CodecUtil.h"
#include "model/request/RequestGetFriends.h"
#include "model/request/RequestLogin.h"
#include "model/response/ResponseLogin.h"
#include "model/response/ResponseServerStatus.h"
#include "net/ServerClockOffset.h"
#include "platform/core/Log.h"

namespace net {
namespace {

using test::StepUntil;

// Keeps every finished exchange in order and lumps both kinds of sent-request notice into one
// counter. The fields carry no lock, so the callbacks have to run on the thread that steps the
// runtime.
class RecordingListener : public GameHttpClient::Listener {
 public:
  struct Told {
    model::Ref<model::RequestMessage> request;
    model::Ref<model::ResponseMessage> response;
  };
  void OnRequestLogin(const model::Ref<model::RequestLogin>&) override { ++requestCalls; }
  void OnRequestMessage(const model::Ref<model::RequestMessage>&) override { ++requestCalls; }
  void OnResponseMessage(const model::Ref<model::RequestMessage>& request,
                         const model::Ref<model::ResponseMessage>& response) override {
    // A failed request lands here too, with a null response, so the size of told counts ended
    // exchanges and not successes.
    told.push_back({request, response});
  }
  std::vector<Told> told;
  int requestCalls = 0;
};

// What one request's callbacks received.
struct Outcome {
  std::vector<model::Ref<model::ResponseMessage>> replies;
  std::vector<std::string> errors;
  // Either kind of callback counts as the end. The tests look at both vectors afterwards to see
  // that the right one ran, and how often.
  bool ended() const { return !replies.empty() || !errors.empty(); }
  GameHttpClient::ResponseHandler OnReply() {
    // The handler holds a bare pointer to this Outcome, so the object must stay in place until the
    // request has ended or its client is gone.
    return [this](const model::Ref<model::ResponseMessage>& reply) { replies.push_back(reply); };
  }
  GameHttpClient::ErrorHandler OnError() {
    return [this](const std::string& status) { errors.push_back(status); };
  }
};

// The id goes in twice as plain text and once as its SHA-1, so two calls with the same id build
// logins with equal arguments.
model::Ref<model::RequestLogin> GuestLogin(const std::string& guestId) {
  return std::make_shared<model::RequestLogin>("GUEST", guestId, model::CodecUtil::Sha1(guestId), "Linux", guestId,
                                               "Unknown", std::nullopt);
}

// Members are destroyed in reverse order: client_ goes before runtime_, which owns the component
// host_ points to. log_ is constructed first and destroyed last.
class GameHttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    peer_ = test::StartHttpPeer();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a peer
    // that did not start.
    ASSERT_EQ(peer_->StartError(), "");
    host_ = &runtime_.CreateGameObject("Http").AddComponent<test::RoutineHost>();
    client_ = std::make_unique<GameHttpClient>(test::HttpUrl(*peer_), *host_);
    client_->AddListener(&listener_);
  }

  void Fault(const nlohmann::json& fault) {
    ASSERT_FALSE(peer_->Command({{"cmd", "fault"}, {"fault", fault}}).is_null()) << "the peer did not take the fault";
  }

  // Waits for the request's outcome and for its routine to end.
  void Await(const Outcome& outcome, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    // Waiting for InFlight to reach zero as well means that a second callback or a listener call
    // made late in the routine is already recorded when the test counts.
    ASSERT_TRUE(StepUntil(runtime_, [&] { return outcome.ended() && client_->InFlight() == 0; }, limit))
        << "the request did not end within " << limit.count() << " ms";
  }

  // ASSERT macros return from the enclosing function without a value, so they fit the void helpers
  // above; this one returns the event and uses EXPECT instead.
  nlohmann::json RequestEvent(const std::string& path) {
    // Events without a path yield an empty string here instead of throwing. The login test asks
    // for the same path twice and expects two different events, so it relies on WaitEvent not
    // handing out an event again.
    auto event = peer_->WaitEvent([&](const nlohmann::json& e) { return e.value("path", "") == path; });
    EXPECT_FALSE(event.is_null()) << "the peer saw no request on " << path;
    return event;
  }

  platform::LogCapture log_;
  platform::Runtime runtime_;
  std::unique_ptr<testpeer::PeerProcess> peer_;
  test::RoutineHost* host_ = nullptr;
  std::unique_ptr<GameHttpClient> client_;
  RecordingListener listener_;
};

TEST_F(GameHttpClientTest, StatusRoundTripIsSignedWithThePath) {
  // The server's clock runs a minute ahead of the device's.
  Fault({{"serverClockOffsetMs", 60000}});
  Outcome outcome;
  client_->RequestServerStatus(outcome.OnReply(), outcome.OnError(), 5);
  EXPECT_FALSE(outcome.ended()) << "outcomes arrive on a later frame, never inside the call";
  Await(outcome);

  ASSERT_EQ(outcome.replies.size(), 1u);
  EXPECT_TRUE(outcome.errors.empty());
  // The cast gives null if the decoder built some other response type, which the next line
  // catches.
  auto status = std::dynamic_pointer_cast<model::ResponseServerStatus>(outcome.replies[0]);
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->IsResponseSuccess());

  nlohmann::json event = RequestEvent("/requestServerStatus");
  EXPECT_EQ(event["class"], "com.orvek.game.model.request.RequestServerStatus");
  EXPECT_EQ(event["signatureValid"], true);
  EXPECT_EQ(event["packetRequestID"], event["requestID"]);

  // Listeners get the request decoded back from the sent packet, and the reply.
  ASSERT_EQ(listener_.told.size(), 1u);
  ASSERT_NE(listener_.told[0].request, nullptr);
  // A missing id becomes an empty string, which shows up as a mismatch rather than as an
  // exception.
  EXPECT_EQ(listener_.told[0].request->requestID.value_or(""), event["requestID"].get<std::string>());
  // Compares pointers: the listener and the callback share one reply object.
  EXPECT_EQ(listener_.told[0].response, outcome.replies[0]);
  EXPECT_EQ(listener_.requestCalls, 0) << "the HTTP client never reports sent requests";

  // The difference is device time minus server time, so a server 60000 ms ahead gives about
  // -60000. The 5000 ms tolerance absorbs the round trip and slow machines.
  EXPECT_NEAR(client_->serverTimeDifferenceInMilliseconds(), -60000.0, 5000.0);
  // Server time is the device clock minus that difference: now - (-60000) lies 60000 ms ahead of
  // now.
  const auto ahead = client_->GetServerTime() - ServerClockOffset::Now();
  EXPECT_NEAR(static_cast<double>(ahead.count()), 60000.0, 5000.0);
}

TEST_F(GameHttpClientTest, LoginThenMessageSignedWithThePlayerIdAndCarryingTheLogin) {
  auto login = GuestLogin("3.471235E+10");
  Outcome loggedIn;
  client_->RequestLogin(login, loggedIn.OnReply(), loggedIn.OnError(), 5);
  Await(loggedIn);
  ASSERT_EQ(loggedIn.replies.size(), 1u) << (loggedIn.errors.empty() ? "" : loggedIn.errors[0]);
  auto reply = std::dynamic_pointer_cast<model::ResponseLogin>(loggedIn.replies[0]);
  ASSERT_NE(reply, nullptr);
  EXPECT_TRUE(reply->IsResponseSuccess());
  // Has to be fatal, because the id is dereferenced below and reading an empty optional is
  // undefined.
  ASSERT_TRUE(reply->responsePlayerID.has_value());
  nlohmann::json loginEvent = RequestEvent("/requestLogin");
  EXPECT_EQ(loginEvent["class"], "com.orvek.game.model.request.RequestLogin");
  EXPECT_EQ(loginEvent["signatureValid"], true);

  Outcome friends;
  auto message = std::make_shared<model::RequestGetFriends>();
  // The player id from the login reply is what this request is signed with; the login object
  // travels along, and the peer reports its class as authClass.
  client_->RequestMessage(message, *reply->responsePlayerID, login, friends.OnReply(), friends.OnError(), 5);
  Await(friends);
  ASSERT_EQ(friends.replies.size(), 1u);
  EXPECT_TRUE(friends.replies[0]->IsResponseSuccess()) << friends.replies[0]->responseStatus.value_or("");
  EXPECT_EQ(friends.replies[0]->requestID, message->requestID);
  nlohmann::json messageEvent = RequestEvent("/requestMessage");
  EXPECT_EQ(messageEvent["signatureValid"], true);
  EXPECT_EQ(messageEvent["authClass"], "com.orvek.game.model.request.RequestLogin");
  EXPECT_EQ(messageEvent["playerID"], *reply->responsePlayerID);

  // The same message signed as somebody else does not pass the peer's check.
  Outcome forged;
  client_->RequestMessage(message, "player-not-me", login, forged.OnReply(), forged.OnError(), 5);
  Await(forged);
  // A refused signature is still a well-formed answer, so it arrives through the reply callback
  // with an error status inside and not through the error callback.
  ASSERT_EQ(forged.replies.size(), 1u);
  EXPECT_EQ(forged.replies[0]->responseStatus.value_or(""), "ERR_AUTHENTICATION_FAILED");
  nlohmann::json forgedEvent = RequestEvent("/requestMessage");
  EXPECT_EQ(forgedEvent["signatureValid"], false);
  EXPECT_NE(forgedEvent["signature"], messageEvent["signature"]);
}

// One row of the failure table: fault is passed to the peer as it stands, status must match the
// reported error exactly, and logPart need only occur somewhere in the log.
struct FailureCase {
  const char* name;
  nlohmann::json fault;
  const char* status;
  const char* logPart;
};

TEST_F(GameHttpClientTest, FailedAnswersReachOnlyTheErrorCallback) {
  // Compresses and parses correctly but holds a null message, so decoding gets past the earlier
  // stages and fails at the message itself.
  const std::string noMessage = model::CodecUtil::CompressAsString(std::string(R"({"responseMessageData":null})")).value();
  // The rows fail at successive stages: the HTTP status, the decompression, the packet, the
  // message. The error code only separates HTTP errors from processing errors, so the log text has
  // to tell an exception from a body that yields no packet.
  const FailureCase cases[] = {
      {"404", {{"status", 404}}, "ERR_HTTP_ERROR", "GameHTTPClient - HTTP error: 404"},
      {"500", {{"status", 500}}, "ERR_HTTP_ERROR", "GameHTTPClient - HTTP error: 500"},
      {"not a compressed text", {{"body", "garbage"}}, "ERR_PROCESSING_ERROR", "exception : "},
      {"an empty body", {{"body", ""}}, "ERR_PROCESSING_ERROR", "exception : "},
      {"a body that decodes to no packet", {{"body", "null"}}, "ERR_PROCESSING_ERROR", "GameHTTPClient - no reply"},
      {"a packet without a message", {{"body", noMessage}}, "ERR_PROCESSING_ERROR", "exception : "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Client, listener and log are shared by all rows; without clearing, a line or entry from the
    // previous row could satisfy the checks of this one.
    log_.Clear();
    listener_.told.clear();
    Fault(c.fault);
    Outcome outcome;
    client_->RequestServerStatus(outcome.OnReply(), outcome.OnError(), 5);
    Await(outcome);
    EXPECT_TRUE(outcome.replies.empty());
    EXPECT_EQ(outcome.errors, std::vector<std::string>{c.status});
    EXPECT_TRUE(log_.ContainsSubstring(c.logPart)) << ::testing::PrintToString(log_.Texts());
    ASSERT_EQ(listener_.told.size(), 1u);
    EXPECT_NE(listener_.told[0].request, nullptr);
    EXPECT_EQ(listener_.told[0].response, nullptr);
    // An exact comparison is right here: no failed answer may move the offset from its starting
    // value.
    EXPECT_EQ(client_->serverTimeDifferenceInMilliseconds(), 0.0);
  }
}

TEST_F(GameHttpClientTest, AnUndecodableBodyIsLoggedByItsLengthOnly) {
  // A reply cut off inside the player's secret: the parse error must not quote it.
  const std::string inner = R"({"responseMessageData":"top-secret-value-42)";
  const std::string body = model::CodecUtil::CompressAsString(inner).value();
  Fault({{"body", body}});
  Outcome outcome;
  client_->RequestServerStatus(outcome.OnReply(), outcome.OnError(), 5);
  Await(outcome);
  EXPECT_EQ(outcome.errors, std::vector<std::string>{"ERR_PROCESSING_ERROR"});
  // The logged length is that of the encoded body as sent, not of the JSON inside it.
  EXPECT_TRUE(log_.ContainsSubstring("(a body of " + std::to_string(body.size()) + " bytes)"));
  EXPECT_FALSE(log_.ContainsSubstring("top-secret"));
  // The encoded text must stay out of the log as well, since anybody could decode it back to the
  // secret.
  EXPECT_FALSE(log_.ContainsSubstring(body.substr(1, 20)));
}

TEST_F(GameHttpClientTest, AServerThatNeverAnswersTimesOut) {
  Fault({{"hang", true}});
  Outcome outcome;
  const auto start = std::chrono::steady_clock::now();
  // The last argument is the time limit in seconds, here one.
  client_->RequestServerStatus(outcome.OnReply(), outcome.OnError(), 1);
  Await(outcome, std::chrono::seconds(5));
  EXPECT_EQ(outcome.errors, std::vector<std::string>{"ERR_TIMEOUT"});
  EXPECT_TRUE(outcome.replies.empty());
  // The lower bound shows that the limit ended the request and not an early failure; 900 instead
  // of 1000 ms leaves room for timer rounding.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
  EXPECT_TRUE(log_.ContainsSubstring("GameHTTPClient - Network error: "));
}

TEST_F(GameHttpClientTest, ARefusedConnectionIsANetworkError) {
  test::RefusingPort refusing;
  ASSERT_NE(refusing.port(), 0);
  // A client of its own is needed, as the fixture's client points at the running peer. Await looks
  // at client_, so the wait below is written out for this one.
  GameHttpClient client("http://127.0.0.1:" + std::to_string(refusing.port()), *host_);
  Outcome outcome;
  client.RequestServerStatus(outcome.OnReply(), outcome.OnError(), 5);
  ASSERT_TRUE(StepUntil(runtime_, [&] { return outcome.ended() && client.InFlight() == 0; }));
  EXPECT_EQ(outcome.errors, std::vector<std::string>{"ERR_NETWORK_ERROR"});
  EXPECT_TRUE(log_.ContainsSubstring("GameHTTPClient - Network error: "));
}

TEST_F(GameHttpClientTest, PlainHttpOffLoopbackIsNeverSent) {
  // Nothing is contacted: the refusal comes before any connection.
  const char* urls[] = {"http://game.invalid:9005", "http://127.0.0.1.game.invalid:9005", "ftp://127.0.0.1:21",
                        "not a url"};
  for (const char* url : urls) {
    SCOPED_TRACE(url);
    log_.Clear();
    GameHttpClient client(url, *host_);
    Outcome outcome;
    client.RequestLogin(GuestLogin("1234567"), outcome.OnReply(), outcome.OnError(), 5);
    ASSERT_TRUE(StepUntil(runtime_, [&] { return outcome.ended() && client.InFlight() == 0; }));
    EXPECT_EQ(outcome.errors, std::vector<std::string>{"ERR_NETWORK_ERROR"});
    EXPECT_TRUE(log_.ContainsSubstring("GameHTTPClient - Network error: "));
  }
  EXPECT_TRUE(peer_->Events().empty());
}

TEST_F(GameHttpClientTest, DisconnectLeavesRunningRequestsToTheirOwnCallbacks) {
  Fault({{"hang", true}});
  Outcome running;
  client_->RequestServerStatus(running.OnReply(), running.OnError(), 1);
  // Disconnect must hit a request that is already running, so wait until the peer has seen it.
  ASSERT_TRUE(StepUntil(runtime_, [&] { return !peer_->Events().empty(); })) << "the request never reached the peer";
  client_->Disconnect();
  EXPECT_EQ(client_->url(), "");
  EXPECT_EQ(client_->ListenerCount(), 0u);
  Await(running);
  // The running request keeps its own time limit and error callback even though the client has
  // lost its URL and listeners.
  EXPECT_EQ(running.errors, std::vector<std::string>{"ERR_TIMEOUT"});
  EXPECT_TRUE(listener_.told.empty()) << "the listener list was emptied";

  Outcome after;
  // With the URL emptied a new request still ends through its error callback, as a network error.
  client_->RequestServerStatus(after.OnReply(), after.OnError(), 1);
  Await(after);
  EXPECT_EQ(after.errors, std::vector<std::string>{"ERR_NETWORK_ERROR"});
}

TEST_F(GameHttpClientTest, AClientDestroyedMidRequestCallsNobody) {
  Fault({{"hang", true}});
  Outcome outcome;
  client_->RequestServerStatus(outcome.OnReply(), outcome.OnError(), 1);
  ASSERT_TRUE(StepUntil(runtime_, [&] { return !peer_->Events().empty(); })) << "the request never reached the peer";
  client_.reset();
  // The request's limit was one second, so 1500 ms of frames go past the moment at which a
  // surviving routine would have reported its time-out.
  test::StepFor(runtime_, std::chrono::milliseconds(1500));
  EXPECT_FALSE(outcome.ended());
  EXPECT_TRUE(listener_.told.empty());
}

// wrongHost selects the certificate the peer presents; trustedCa selects the CA file the client is
// given. Either one alone must be enough to make the connection fail.
struct TlsCase {
  const char* name;
  bool wrongHost;
  bool trustedCa;
  const char* status;  // null: the reply arrives
};

TEST(GameHttpClientTlsTest, HttpsChecksTheCertificateAndTheHostName) {
  testpeer::TestCertificates certificates;
  ASSERT_EQ(certificates.Error(), "");
  platform::Runtime runtime;
  auto& host = runtime.CreateGameObject("Http").AddComponent<test::RoutineHost>();
  const TlsCase cases[] = {
      {"a certificate for 127.0.0.1 from the trusted CA", false, true, nullptr},
      {"a certificate from a CA nobody trusts", false, false, "ERR_NETWORK_ERROR"},
      {"a certificate for another host name", true, true, "ERR_NETWORK_ERROR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testpeer::PeerOptions options;
    options.script = "http_peer.js";
    options.tlsCert = c.wrongHost ? certificates.WrongHostCert() : certificates.ServerCert();
    options.tlsKey = c.wrongHost ? certificates.WrongHostKey() : certificates.ServerKey();
    // A fresh peer for each row, because certificate and key are set when it starts.
    testpeer::PeerProcess peer(options);
    ASSERT_EQ(peer.StartError(), "");
    GameHttpClient::Options tls;
    tls.caFile = c.trustedCa ? certificates.CaCert() : certificates.OtherCaCert();
    GameHttpClient client("https://127.0.0.1:" + std::to_string(peer.Port()), host, tls);
    Outcome outcome;
    client.RequestServerStatus(outcome.OnReply(), outcome.OnError(), 5);
    ASSERT_TRUE(StepUntil(runtime, [&] { return outcome.ended() && client.InFlight() == 0; }));
    // A null status marks the row in which the handshake must succeed.
    if (c.status == nullptr) {
      EXPECT_EQ(outcome.replies.size(), 1u);
      EXPECT_TRUE(outcome.errors.empty());
    } else {
      EXPECT_TRUE(outcome.replies.empty());
      EXPECT_EQ(outcome.errors, std::vector<std::string>{c.status});
    }
  }
}

}  // namespace
}  // namespace net
