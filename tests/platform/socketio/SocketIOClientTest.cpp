// The Socket.IO client against the real Socket.IO 2 server in tests/peer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EventLog.h"
#include "PeerProcess.h"
#include "SocketPeerTest.h"
#include "TestCertificates.h"
#include "platform/core/Log.h"
#include "platform/socketio/SocketIOClient.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using testpeer::FastSocketOptions;
using testpeer::PeerOptions;
using testpeer::PeerProcess;
using Json = nlohmann::json;

// One recorded event. Every event of the client carries a single string, so numbers such as an
// attempt count are compared as text.
struct Event {
  std::string name;
  std::string arg;
};

// Records every event of a client, in order, and lets a test await one.
class Recorder : public testpeer::EventLog<Event> {
 public:
  void Attach(SocketIOClient& client, const std::vector<std::string>& names) {
    for (const auto& name : names) {
      // The name is captured by value because the loop variable is gone when the event fires. The
      // recorder is captured by pointer, so it has to outlive the client it is attached to.
      client.On(name, [this, name](const std::string& arg) { Add({name, arg}); });
    }
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : Entries()) names.push_back(e.name);
    return names;
  }
};

// Only the events listed here are recorded. Counting or awaiting a name that is missing from this
// list would find nothing, even if the client raised it.
const std::vector<std::string> kAllEvents = {"connect",   "connect_error",     "connect_timeout", "disconnect",
                                             "reconnect", "reconnect_attempt", "reconnect_error", "ping",
                                             "pong",      "echo",              "error"};

// The times are given to the server, because in this protocol version the server announces the
// heartbeat in its handshake and the client sends the pings accordingly.
PeerOptions Heartbeat(int intervalMs, int timeoutMs) {
  PeerOptions options;
  options.pingIntervalMs = intervalMs;
  options.pingTimeoutMs = timeoutMs;
  return options;
}

class SocketIOClientTest : public testpeer::SocketPeerTest {
 protected:
  // The recorder is attached before Connect so that not even the first event is lost. On return
  // the connection is open, unless an assertion failed, which ends only this helper.
  void ConnectClient(SocketIOOptions options = FastSocketOptions()) {
    client_ = std::make_unique<SocketIOClient>(peer_->Url(), options);
    recorder_.Attach(*client_, kAllEvents);
    ASSERT_TRUE(client_->Connect().ok());
    ASSERT_TRUE(recorder_.Wait("connect")) << "no connect event";
  }

  // A round trip through the server proves the connection is alive and in order.
  void ExpectEcho(const std::string& text, int nth) {
    ASSERT_TRUE(client_->Emit("echo", text));
    // The number counts echoes from 1 over the whole life of the recorder. A test that calls this
    // twice must pass 1 and then 2, or it would get the first answer again.
    auto echo = recorder_.Wait("echo", nth);
    ASSERT_TRUE(echo) << "no echo " << nth;
    EXPECT_EQ(echo->arg, text);
  }

  // Declared before client_, so it is destroyed after it and the client's callbacks never reach a
  // dead recorder.
  Recorder recorder_;
  std::unique_ptr<SocketIOClient> client_;
};

TEST_F(SocketIOClientTest, ConnectsWithTheServersSessionIdAndExchangesEvents) {
  StartPeer();
  ConnectClient();
  auto connection = peer_->WaitEvent("connection");
  ASSERT_FALSE(connection.is_null());
  EXPECT_EQ(client_->Id(), connection["sid"].get<std::string>());
  EXPECT_EQ(client_->ReadyState(), SocketIOReadyState::Open);
  ExpectEcho("hello", 1);
  // A long text with a quote, a backslash, a newline and a two-byte UTF-8 letter has to come back
  // unchanged, which exercises JSON escaping in both directions.
  ExpectEcho(std::string(100000, 'x') + "\"\\\n\xc3\xa9", 2);
}

TEST_F(SocketIOClientTest, EventsEmittedBeforeTheConnectionAreSentOnConnect) {
  StartPeer();
  client_ = std::make_unique<SocketIOClient>(peer_->Url(), FastSocketOptions());
  recorder_.Attach(*client_, kAllEvents);
  EXPECT_FALSE(client_->Emit("echo", "too early")) << "not connecting yet: nothing to queue on";
  ASSERT_TRUE(client_->Connect().ok());
  // Connect returns before the connection is open, so this event is accepted and held until then.
  // The first echo is "early", which also shows that the refused "too early" was not sent later.
  EXPECT_TRUE(client_->Emit("echo", "early"));
  auto echo = recorder_.Wait("echo");
  ASSERT_TRUE(echo);
  EXPECT_EQ(echo->arg, "early");
}

TEST_F(SocketIOClientTest, ServerDisconnectEndsTheConnectionForGood) {
  StartPeer();
  ConnectClient();
  ASSERT_FALSE(peer_->Command({{"cmd", "disconnect"}}).is_null());
  auto disconnect = recorder_.Wait("disconnect");
  ASSERT_TRUE(disconnect);
  EXPECT_EQ(disconnect->arg, "io server disconnect");
  EXPECT_EQ(client_->ReadyState(), SocketIOReadyState::Closed);
  // The session id belongs to a connection, so there is none once the connection has closed.
  EXPECT_FALSE(client_->Id());
  EXPECT_FALSE(client_->Emit("echo", "after")) << "no reconnection after a server disconnect";
  EXPECT_EQ(recorder_.Count("reconnect_attempt"), 0);
}

TEST_F(SocketIOClientTest, ClientDisconnectLeavesTheNamespace) {
  StartPeer();
  ConnectClient();
  client_->Disconnect();
  auto disconnect = recorder_.Wait("disconnect");
  ASSERT_TRUE(disconnect);
  EXPECT_EQ(disconnect->arg, "io client disconnect");
  // Each side has its own wording for the same end: the client reports "io client disconnect", the
  // server "client namespace disconnect". Seeing the second proves that the client told the server
  // and did not just drop the connection.
  auto seen = peer_->WaitEvent("disconnect");
  ASSERT_FALSE(seen.is_null());
  EXPECT_EQ(seen["reason"], "client namespace disconnect");
  EXPECT_FALSE(client_->Emit("echo", "after"));
}

TEST_F(SocketIOClientTest, LostTcpConnectionIsReconnected) {
  StartPeer();
  ConnectClient();
  // Kept to compare later: a reconnection is a new session, so the server must give it another id.
  std::string firstId = client_->Id().value_or("");
  ASSERT_FALSE(peer_->Command({{"cmd", "kill"}}).is_null());
  auto disconnect = recorder_.Wait("disconnect");
  ASSERT_TRUE(disconnect);
  EXPECT_EQ(disconnect->arg, "transport close");
  auto attempt = recorder_.Wait("reconnect_attempt");
  ASSERT_TRUE(attempt);
  // Attempts are numbered from 1. The reconnect event further down carries the number of the
  // attempt that succeeded, here the first.
  EXPECT_EQ(attempt->arg, "1");
  auto reconnect = recorder_.Wait("reconnect");
  ASSERT_TRUE(reconnect) << "not reconnected";
  EXPECT_EQ(reconnect->arg, "1");
  // The count includes the connect from ConnectClient, so the second one is the reconnection.
  ASSERT_TRUE(recorder_.Wait("connect", 2));
  EXPECT_NE(client_->Id().value_or(""), firstId);
  ExpectEcho("again", 1);
}

TEST_F(SocketIOClientTest, HeartbeatKeepsTheConnectionAcrossPingIntervals) {
  StartPeer(Heartbeat(100, 400));
  ConnectClient();
  // Six pongs at 100 ms intervals take about 600 ms, longer than the 400 ms timeout, so answered
  // pings must have been extending the connection's life. The 5 s are only an upper limit for slow
  // machines.
  ASSERT_TRUE(recorder_.Wait("pong", 6, 5s)) << "fewer than six pongs";
  EXPECT_GE(recorder_.Count("ping"), 6);
  EXPECT_EQ(recorder_.Count("disconnect"), 0);
  EXPECT_FALSE(peer_->WaitEvent("ping").is_null());
  ExpectEcho("still here", 1);
}

TEST_F(SocketIOClientTest, UnansweredPingsEndTheConnectionAndItComesBack) {
  StartPeer(Heartbeat(100, 300));
  ConnectClient();
  // The TCP connection stays up and only the answers stop, so nothing but the client's own timeout
  // can notice the loss.
  ASSERT_FALSE(peer_->Command({{"cmd", "pings"}, {"answer", false}}).is_null());
  auto disconnect = recorder_.Wait("disconnect");
  ASSERT_TRUE(disconnect);
  EXPECT_EQ(disconnect->arg, "ping timeout");
  // Answers are switched on again before waiting for the reconnection, otherwise the new
  // connection would run into the same timeout.
  ASSERT_FALSE(peer_->Command({{"cmd", "pings"}, {"answer", true}}).is_null());
  ASSERT_TRUE(recorder_.Wait("reconnect"));
  ASSERT_TRUE(recorder_.Wait("connect", 2));
}

TEST_F(SocketIOClientTest, ServerThatNeverOpensTimesOut) {
  StartPeer();
  SocketIOOptions options = FastSocketOptions();
  options.connectTimeout = 300ms;
  // Without reconnection the first failure is final, so the state can be checked as Closed without
  // a new attempt getting in between.
  options.reconnection = false;
  client_ = std::make_unique<SocketIOClient>("ws://127.0.0.1:" + std::to_string(peer_->SilentPort()), options);
  recorder_.Attach(*client_, kAllEvents);
  ASSERT_TRUE(client_->Connect().ok());
  auto timeout = recorder_.Wait("connect_timeout");
  ASSERT_TRUE(timeout);
  // The event carries the configured timeout in milliseconds as text. The same failure is then
  // reported once more as a connect_error with the reason "timeout".
  EXPECT_EQ(timeout->arg, "300");
  auto error = recorder_.Wait("connect_error");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->arg, "timeout");
  EXPECT_EQ(client_->ReadyState(), SocketIOReadyState::Closed);
  EXPECT_EQ(recorder_.Count("connect"), 0);
}

TEST_F(SocketIOClientTest, RefusedConnectionIsRetriedWithAttemptNumbers) {
  StartPeer();
  // The port has to be read while the peer exists. Using the port of a stopped server gives an
  // address where a connection is refused at once.
  int closedPort = peer_->Port();
  peer_.reset();  // nothing listens there now
  client_ = std::make_unique<SocketIOClient>("ws://127.0.0.1:" + std::to_string(closedPort), FastSocketOptions());
  recorder_.Attach(*client_, kAllEvents);
  ASSERT_TRUE(client_->Connect().ok());
  ASSERT_TRUE(recorder_.Wait("connect_error"));
  ASSERT_TRUE(recorder_.Wait("reconnect_attempt", 3));
  // Waiting for the third attempt again returns the entry already recorded. The assertion above
  // has made sure that it exists.
  auto third = recorder_.Wait("reconnect_attempt", 3);
  EXPECT_EQ(third->arg, "3");
  client_->Disconnect();
}

TEST_F(SocketIOClientTest, ReportsAnUnusableUrl) {
  // A bad URL is reported by the status of Connect itself, so neither a peer nor a recorder is
  // needed here.
  SocketIOClient client("ftp://127.0.0.1:1");
  Status status = client.Connect();
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.name(), "ERR_INVALID_PARAMS");
}

TEST_F(SocketIOClientTest, PlainWebsocketOffLoopbackIsRefused) {
  // The cases are a numeric address, a host name and a private network address, the last with http
  // instead of ws. Elsewhere in these tests ws is accepted, but only for 127.0.0.1.
  for (const char* url : {"ws://192.0.2.7:9004", "ws://game.example:9004", "http://10.0.0.1:80"}) {
    SocketIOClient client(url);
    Status status = client.Connect();
    EXPECT_FALSE(status.ok()) << url;
    EXPECT_EQ(status.name(), "ERR_INSECURE") << url;
    EXPECT_EQ(client.ReadyState(), SocketIOReadyState::Closed) << url;
  }
}

// A command that makes the server send one frame. The name also serves as the text of the echo
// that follows it.
struct BadFrame {
  const char* name;
  Json command;
};

TEST_F(SocketIOClientTest, MalformedFramesAreLoggedWithoutContentAndDropped) {
  StartPeer();
  ConnectClient();
  // A marker placed in the content of most frames. Finding it in a log line would mean that
  // received content had been written to the log.
  const std::string secret = "SECRET-7d1f";
  // In a text frame the first digit is the engine packet type and, after a 4 for message, the
  // second is the socket packet type. So "42" is an event, "40" a connect, "431" an answer with id
  // 1 and "44" an error. In the last entry 22 bytes with a count of 300000 make 6.6 million, above
  // the 4194304 of 4 MiB.
  const BadFrame frames[] = {
      {"empty frame", {{"cmd", "raw"}, {"text", ""}}},
      {"unknown engine type", {{"cmd", "raw"}, {"text", "9" + secret}}},
      {"empty socket packet", {{"cmd", "raw"}, {"text", "4"}}},
      {"unknown socket type", {{"cmd", "raw"}, {"text", "4x" + secret}}},
      {"event without data", {{"cmd", "raw"}, {"text", "42"}}},
      {"truncated json", {{"cmd", "raw"}, {"text", "42[\"echo\",\"" + secret}}},
      {"name not a string", {{"cmd", "raw"}, {"text", "42[1,\"" + secret + "\"]"}}},
      {"argument not a string", {{"cmd", "raw"}, {"text", "42[\"echo\",{\"s\":\"" + secret + "\"}]"}}},
      {"deep nesting", {{"cmd", "raw"}, {"text", "42[\"echo\"," + std::string(100000, '[') + "]"}}},
      {"reserved name", {{"cmd", "raw"}, {"text", "42[\"connect\",\"" + secret + "\"]"}}},
      {"other namespace", {{"cmd", "raw"}, {"text", "42/admin,[\"echo\",\"" + secret + "\"]"}}},
      {"second open packet", {{"cmd", "raw"}, {"text", "0{\"sid\":\"" + secret + "\"}"}}},
      {"repeated connect", {{"cmd", "raw"}, {"text", "40"}}},
      {"unasked ack", {{"cmd", "raw"}, {"text", "431[\"" + secret + "\"]"}}},
      {"binary event", {{"cmd", "raw"}, {"text", "451-[\"echo\",{\"_placeholder\":true,\"num\":0}]"}}},
      {"binary frame", {{"cmd", "raw"}, {"text", secret}, {"binary", true}}},
      {"error packet", {{"cmd", "raw"}, {"text", "44\"" + secret + "\""}}},
      {"unasked pong", {{"cmd", "raw"}, {"text", "3"}}},
      {"over 4 MiB", {{"cmd", "rawRepeat"}, {"text", "42[\"echo\",\"" + secret}, {"count", 300000}}},
  };
  int echoes = 0;
  for (const auto& frame : frames) {
    SCOPED_TRACE(frame.name);
    // A new capture for each frame, so that a warning about an earlier frame cannot count for this
    // one.
    LogCapture log;
    ASSERT_FALSE(peer_->Command(frame.command).is_null());
    // Frames arrive in order, so once the echo is back the bad frame has been dealt with and the
    // log can be read. Had a bad frame been delivered as an echo, it would take this number and
    // the text would not match the frame's name.
    ExpectEcho(frame.name, ++echoes);
    for (const auto& line : log.Texts()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    // An unexpected pong need not be logged. It only has to leave the connection working.
    if (std::string(frame.name) != "unasked pong") {
      EXPECT_GE(log.Count(LogLevel::Warning), 1u) << "dropped silently";
    }
  }
  // One connection must have carried all the frames: the repeated connect packet raises no second
  // connect event, and of all the frames only the error packet raises an error event.
  EXPECT_EQ(recorder_.Count("disconnect"), 0);
  EXPECT_EQ(recorder_.Count("connect"), 1);
  EXPECT_EQ(recorder_.Count("error"), 1);
}

class SocketIOTlsTest : public SocketIOClientTest {
 protected:
  testpeer::TestCertificates certs_;
};

TEST_F(SocketIOTlsTest, TrustedCertificateForTheHostConnects) {
  ASSERT_EQ(certs_.Error(), "");
  // StartTlsPeer starts the server and returns the client options that go with its certificates.
  ConnectClient(StartTlsPeer(certs_));
  ExpectEcho("over tls", 1);
}

// With both flags false the client is given no extra CA, which is a case of its own.
struct TlsRefusal {
  const char* name;
  bool wrongHost;
  bool otherCa;
};

TEST_F(SocketIOTlsTest, UntrustedCaOrWrongHostNameIsRefused) {
  ASSERT_EQ(certs_.Error(), "");
  const TlsRefusal cases[] = {{"untrusted CA", false, true}, {"wrong host name", true, false},
                              {"no extra CA at all", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts its own server, because the host name in the certificate is chosen when the
    // server starts.
    PeerProcess peer(testpeer::TlsPeerOptions(certs_, c.wrongHost));
    ASSERT_EQ(peer.StartError(), "");
    SocketIOOptions options = FastSocketOptions();
    options.reconnection = false;
    if (c.otherCa) options.extraCaFile = certs_.OtherCaCert();
    // The wrong host name is tested with the right CA, so the name is the only thing left to
    // refuse. The untrusted CA case is the reverse: the right name, but the client is given
    // another CA's certificate.
    if (c.wrongHost) options.extraCaFile = certs_.CaCert();
    Recorder recorder;
    SocketIOClient client(peer.Url(), options);
    recorder.Attach(client, kAllEvents);
    // Connect succeeds because the certificate is only seen during the handshake. The refusal
    // therefore arrives later, as an event.
    ASSERT_TRUE(client.Connect().ok());
    auto error = recorder.Wait("connect_error");
    ASSERT_TRUE(error);
    EXPECT_NE(error->arg.find("certificate verify failed"), std::string::npos) << error->arg;
    EXPECT_EQ(recorder.Count("connect"), 0);
    // This wait is expected to run out, so it is kept short. The server must not have seen a
    // Socket.IO connection either.
    EXPECT_TRUE(peer.WaitEvent("connection", 200ms).is_null());
  }
}

TEST_F(SocketIOTlsTest, MissingCaFileIsReported) {
  SocketIOOptions options;
  options.extraCaFile = "/nonexistent/ca.pem";
  SocketIOClient client("wss://127.0.0.1:1", options);
  // An unreadable CA file is reported by Connect directly and not through connect_error, so
  // nothing has to listen on the port.
  Status status = client.Connect();
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.name(), "ERR_TLS");
}

}  // namespace
}  // namespace platform
