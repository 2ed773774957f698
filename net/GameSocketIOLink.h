/*
 * Lets code written against GameSocket run on a GameSocketIOClient. The link owns that client and
 * is also a listener of it: calls go in through the GameSocket overrides, and connection events
 * and replies come back through the private On... overrides. listeners_ holds those who registered
 * through AddListener. Listeners are to be added before Connect, and must stay alive as long as
 * the link can still call them.
 */
#pragma once
// The network controller's socket, over the Socket.IO game client.
#include <memory>
#include <string>
#include <vector>

#include "net/GameSocket.h"
#include "net/GameSocketIOClient.h"
#include "platform/socketio/SocketIOOptions.h"

namespace net {

// The Listener base is private, so code outside cannot treat a link as a client listener or call
// its On... steps; it sees a GameSocket only.
class GameSocketIOLink : public GameSocket, private GameSocketIOClient::Listener {
 public:
  explicit GameSocketIOLink(const std::string& url, platform::SocketIOOptions options = {});
  ~GameSocketIOLink() override;

  // Builds links with these connection options (the defaults are the game's).
  static GameSocketFactory Factory(platform::SocketIOOptions options = {});

  // The reference is valid only as long as the link, which owns the client; do not keep it past
  // the link's destruction.
  GameSocketIOClient& client() { return *client_; }

  void AddListener(GameSocket::Listener* listener) override;
  void Connect(std::function<void(const std::string&)> connectErrorHandler) override;
  void Destroy() override;
  std::optional<std::string> GetSocketID() const override;
  bool IsConnected() const override;
  void RemoveAllPendingRequests() override;
  double ServerTimeDifferenceInMilliseconds() const override;
  bool SendRequest(const std::string& requestName, const model::Ref<model::RequestMessage>& request,
                   ResponseHandler handler, ErrorHandler errorHandler, std::int64_t timeoutMillis) override;
  void RequestServerStatus(ResponseHandler handler, ErrorHandler errorHandler, std::int64_t timeoutMillis) override;
  void RequestMessage(const model::Ref<model::RequestMessage>& request, ResponseHandler handler,
                      ErrorHandler errorHandler, std::int64_t timeoutMillis) override;

 private:
  void OnConnected() override;
  void OnDisconnected(const std::string& reason, bool isServerDisconnected) override;
  void OnConnectError() override;
  void OnReconnectAttempt(std::int32_t attempt) override;
  void OnReconnected() override;
  void OnRequestLogin(const model::Ref<model::RequestLogin>& request) override;
  void OnRequestMessage(const model::Ref<model::RequestMessage>& request) override;
  void OnResponseLogin(const model::Ref<model::RequestMessage>& request,
                       const model::Ref<model::ResponseLogin>& response) override;
  void OnResponseMessage(const model::Ref<model::RequestMessage>& request,
                         const model::Ref<model::ResponseMessage>& response) override;

  // Sole owner of the client.
  std::unique_ptr<GameSocketIOClient> client_;
  // Set up before connecting, like the client's own list.
  std::vector<GameSocket::Listener*> listeners_;
};

}  // namespace net
