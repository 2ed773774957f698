#pragma once
// ServerConnection: the one socket client to the game server, the listener that
// brings its events to the main thread, and the table of requests in flight.
//
// Every connection event and reply is queued to the runtime's main-thread queue,
// tagged with the client it came from: when the client is replaced (a rebuild, a
// destroy) the steps still queued from the old one are dropped, and every request
// still in flight is told "ERR_NETWORK_ERROR" once, so no caller waits for a reply
// that cannot come. The owner (the network controller) gets the events through
// ServerConnection::Events.
#include <cstdint>
#include <memory>
#include <string>

#include "net/GameSocket.h"
#include "net/PendingErrorCallbacks.h"

namespace platform {
class DispatchQueue;
}

namespace net {

class ServerConnection {
 public:
  static constexpr std::int64_t kRequestTimeoutMillis = 10000;

  // Told on the main thread, only for the current client.
  class Events {
   public:
    virtual ~Events() = default;
    virtual void OnConnected() = 0;
    virtual void OnDisconnected(const std::string& reason, bool isServerDisconnected) = 0;
    virtual void OnConnectError() = 0;
    virtual void OnReconnectAttempt(std::int32_t attempt) = 0;
    virtual void OnReconnected() = 0;
    virtual void OnResponseLogin(const model::Ref<model::ResponseLogin>& reply) = 0;
    virtual void OnResponseMessage(const model::Ref<model::RequestMessage>& request,
                                   const model::Ref<model::ResponseMessage>& reply) = 0;
    // On the sending thread, right after a request went out.
    virtual void OnRequestSent(const model::RequestMessage& request, bool isLogin) = 0;
  };

  explicit ServerConnection(Events& events);
  ~ServerConnection();
  ServerConnection(const ServerConnection&) = delete;
  ServerConnection& operator=(const ServerConnection&) = delete;

  // A new client for `url` from `factory`, its events queued to `mainQueue`; false
  // when the factory builds none.
  bool Build(const GameSocketFactory& factory, const std::string& url,
             std::shared_ptr<platform::DispatchQueue> mainQueue);
  // The client closed and thrown away; its queued steps dropped, its requests failed.
  void Destroy();
  GameSocket* socket() const { return socket_.get(); }

  // Sends on an event. A request that does not go out tells its error callback at
  // once; one that went out tells it when its error, its time-out or the drop of the
  // client comes first.
  bool Send(const std::string& event, const model::Ref<model::RequestMessage>& request,
            GameSocket::ErrorHandler errorHandler);
  // The client's own pending requests dropped (a reconnection); their callbacks told.
  void DropPendingRequests();
  const PendingErrorCallbacks& requestsInFlight() const { return *pending_; }

 private:
  class Link;

  void FailDroppedRequests();

  Events& events_;
  std::unique_ptr<GameSocket> socket_;
  std::unique_ptr<Link> link_;
  // The generation of the current client, shared with the steps it queued.
  std::shared_ptr<std::uint64_t> generation_ = std::make_shared<std::uint64_t>(0);
  std::shared_ptr<PendingErrorCallbacks> pending_ = std::make_shared<PendingErrorCallbacks>();
};

}  // namespace net
