// The socket client across a crash and restart of the stand-in game server: what was
// sent while the server was down goes out after the client's own reconnection, and
// the server takes it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>

#include <unistd.h>

#include "EventLog.h"
#include "FastSocketOptions.h"
#include "ServerProcess.h"
#include "model/codec/CodecUtil.h"
#include "model/request/RequestLogin.h"
#include "model/response/ResponseMessage.h"
#include "net/GameSocketIOClient.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

// Runs one client against two server processes in turn and checks the replies to requests made
// between them. Listener turns the client's callbacks into named Event entries, and the test waits
// on those names before each next step, so the crash, the requests and the restart keep their
// order. The replies are read from the same log at the end.
struct Event {
  std::string name;
  // Null for connection events; only "reply" entries carry a message, so the name is checked
  // before this is dereferenced.
  model::Ref<model::ResponseMessage> reply;
};

class Listener : public net::GameSocket::Listener, public testpeer::EventLog<Event> {
 public:
  void OnConnected() override { Add({"connected", nullptr}); }
  void OnDisconnected(const std::string&, bool) override { Add({"disconnected", nullptr}); }
  void OnConnectError() override {}
  void OnReconnectAttempt(std::int32_t) override {}
  void OnReconnected() override { Add({"reconnected", nullptr}); }
  void OnRequestLogin(const model::RequestLogin&) override {}
  void OnRequestMessage(const model::RequestMessage&) override {}
  void OnResponseLogin(const model::Ref<model::RequestMessage>&, const model::Ref<model::ResponseLogin>& reply) override {
    // Logged under the same name as other replies, so one wait for two "reply" entries covers both
    // requests in either order.
    Add({"reply", reply});
  }
  void OnResponseMessage(const model::Ref<model::RequestMessage>&, const model::Ref<model::ResponseMessage>& reply) override {
    Add({"reply", reply});
  }
};

TEST(ConnectionChurnEndToEndTest, RequestsSentWhileTheServerIsDownAreSignedForTheNewConnection) {
  const auto folder = std::filesystem::path(::testing::TempDir()) /
                      ("churn-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  auto server = std::make_unique<ServerProcess>(folder / "server", 0, "--quiet");
  ASSERT_EQ(server->StartError(), "");
  // Port 0 left the choice open; the chosen port is kept because the client's URL is fixed for its
  // lifetime.
  const int port = server->Port();

  Listener listener;
  net::GameSocketIOClient client(server->Url(), testpeer::FastSocketOptions());
  client.AddListener(&listener);
  client.Connect({});
  ASSERT_TRUE(listener.Wait("connected", 1, 10s));
  const auto firstSession = client.GetSocketID();

  server->Stop(/*crash=*/true);
  // Without this wait the requests could still be made on the old connection.
  ASSERT_TRUE(listener.Wait("disconnected", 1, 10s));
  // Taken by the client while the server is gone, to go out once it is back.
  client.RequestServerStatus({}, {}, 30000);
  const std::string device = "churn-device";
  client.RequestLogin(std::make_shared<model::RequestLogin>(std::string("GUEST"), device, model::CodecUtil::Sha1(device),
                                                            std::string("Linux"), device, std::string("Unknown"),
                                                            std::nullopt),
                      {}, {}, 30000);

  // The new process starts before the assignment destroys the old object, so the port is free only
  // because of the earlier Stop.
  server = std::make_unique<ServerProcess>(folder / "server", port, "--quiet");
  ASSERT_EQ(server->StartError(), "");
  ASSERT_TRUE(listener.Wait("reconnected", 1, 10s));
  ASSERT_TRUE(listener.Wait("reply", 2, 10s));
  // Keyed by class, so arrival order is irrelevant; two replies of one class would leave one entry
  // and fail the comparison.
  std::map<std::string, std::string> statusByClass;
  for (const auto& event : listener.Entries()) {
    if (event.name == "reply") statusByClass[event.reply->_class.value_or("")] = event.reply->responseStatus.value_or("");
  }
  EXPECT_EQ(statusByClass, (std::map<std::string, std::string>{
                               {"com.orvek.game.model.response.ResponseServerStatus", "SUCCESS"},
                               {"com.orvek.game.model.response.ResponseLogin", "SUCCESS"}}));
  EXPECT_NE(client.GetSocketID(), firstSession);
  client.Destroy();
  server.reset();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace e2e
