#pragma once
// A game socket for the menu's tests: it connects at once and keeps what it was
// asked to send; the test hands replies to its listener. And the menu's fixture
// with a network controller on it.
#include <optional>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "lobby/LobbyHooks.h"
#include "lobby/account/AccountHooks.h"
#include "model/response/ResponseServerStatus.h"
#include "net/GameSocket.h"
#include "net/NetworkController.h"

namespace lobby::testing {

struct SentRequest {
  std::string event;
  model::Ref<model::RequestMessage> request;
};

// A socket that connects at once and keeps what it was asked to send.
class RecordingSocket : public net::GameSocket {
 public:
  explicit RecordingSocket(std::vector<SentRequest>& sent) : sent_(sent) {}
  Listener* listener() const { return listener_; }
  void AddListener(Listener* listener) override { listener_ = listener; }
  void Connect(const ConnectErrorHandler&) override {
    if (listener_ != nullptr) listener_->OnConnected();
  }
  void Destroy() override { listener_ = nullptr; }
  std::optional<std::string> GetSocketID() const override { return "sid-1"; }
  bool IsConnected() const override { return connected_; }
  // A dropped connection: the listener is told, and the socket reads as not connected.
  void Drop() {
    connected_ = false;
    if (listener_ != nullptr) listener_->OnDisconnected("transport close", true);
  }
  void RemoveAllPendingRequests() override {}
  double serverTimeDifferenceInMilliseconds() const override { return 0.0; }
  bool SendRequest(const std::string& event, const model::Ref<model::RequestMessage>& request, const ResponseHandler&,
                   const ErrorHandler&, std::int64_t) override {
    sent_.push_back({event, request});
    return true;
  }
  bool SendAndReport(const std::string& event, const model::Ref<model::RequestMessage>& request,
                     const ResponseHandler& handler, const ErrorHandler& error, std::int64_t timeout) override {
    return SendRequest(event, request, handler, error, timeout);
  }
  void RequestServerStatus(const ResponseHandler& handler, const ErrorHandler& error, std::int64_t timeout) override {
    SendRequest("requestServerStatus", nullptr, handler, error, timeout);
  }
  void RequestMessage(const model::Ref<model::RequestMessage>& request, const ResponseHandler& handler,
                      const ErrorHandler& error, std::int64_t timeout) override {
    SendRequest("requestMessage", request, handler, error, timeout);
  }

 private:
  std::vector<SentRequest>& sent_;
  Listener* listener_ = nullptr;
  bool connected_ = true;
};

// The menu with the network controller on a recording socket and the lobby's hooks.
class RecordedLobbyFixture : public LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    net::NetworkController::SetDeployment({false, "", "ws://127.0.0.1:1"});
    net::NetworkController::SetSocketFactory([this](const std::string&) {
      auto socket = std::make_unique<RecordingSocket>(sent_);
      socket_ = socket.get();
      return socket;
    });
    net::NetworkHooks hooks = net::NetworkHooks::Of(std::make_shared<LobbyHooks>());
    hooks.account = std::make_shared<AccountHooks>();
    net::NetworkController::SetHooks(std::move(hooks));
    runtime_->CreateGameObject("NetworkController").AddComponent<net::NetworkController>();
  }
  void TearDown() override {
    LobbyFixture::TearDown();
    net::NetworkController::SetHooks({});
    net::NetworkController::SetSocketFactory(nullptr);
    net::NetworkController::SetDeployment({});
  }

  // The menu, connected, its server status answered: the main screen's login goes out.
  void LoadMenuAndConnect() {
    LoadMenu();
    Frames(25);  // the controller connects a second after it starts
    ASSERT_NE(socket_, nullptr);
    auto status = std::make_shared<model::ResponseServerStatus>();
    status->responseStatus = "SUCCESS";
    socket_->listener()->OnResponseMessage(nullptr, status);
    Frames(2);
  }

  std::vector<SentRequest> sent_;
  RecordingSocket* socket_ = nullptr;
};

}  // namespace lobby::testing
