/*
 * Owns one socket client at a time and carries its events to the main-thread queue. Build attaches
 * a listener stamped with the current generation, and each queued step compares that stamp with
 * the shared counter before it runs, so replacing the client silences what the old one left
 * behind. Send works beside this path: it files the error callback in a shared table under the
 * request id, and the reply, the error or a drop each try to take it, so a filed callback runs at
 * most once.
 */
#include "net/ServerConnection.h"

#include <utility>

#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/OutsideText.h"

namespace net {

// The listener of one client: queues each event for the main thread with the
// generation it belongs to.
class ServerConnection::Link : public GameSocket::Listener {
 public:
  Link(ServerConnection& owner, std::uint64_t generation, std::shared_ptr<platform::DispatchQueue> queue)
      : owner_(owner), generation_(generation), current_(owner.generation_), queue_(std::move(queue)) {}

  void OnConnected() override {
    Post([](Events& e) { e.OnConnected(); });
  }
  void OnDisconnected(const std::string& reason, bool isServerDisconnected) override {
    Post([reason, isServerDisconnected](Events& e) { e.OnDisconnected(reason, isServerDisconnected); });
  }
  void OnConnectError() override {
    Post([](Events& e) { e.OnConnectError(); });
  }
  void OnReconnectAttempt(std::int32_t attempt) override {
    Post([attempt](Events& e) { e.OnReconnectAttempt(attempt); });
  }
  void OnReconnected() override {
    Post([](Events& e) { e.OnReconnected(); });
  }
  // The two request events skip the queue and the generation check: they run at once on the
  // calling thread, so they can overtake events queued earlier.
  void OnRequestLogin(const model::RequestLogin& request) override { owner_.events_.OnRequestSent(request, true); }
  void OnRequestMessage(const model::RequestMessage& request) override { owner_.events_.OnRequestSent(request, false); }
  void OnResponseLogin(const model::Ref<model::RequestMessage>&, const model::Ref<model::ResponseLogin>& response) override {
    Post([response](Events& e) { e.OnResponseLogin(response); });
  }
  void OnResponseMessage(const model::Ref<model::RequestMessage>& request,
                         const model::Ref<model::ResponseMessage>& response) override {
    Post([request, response](Events& e) { e.OnResponseMessage(request, response); });
  }

 private:
  template <class Step>
  void Post(Step step) {
    // Dropped once the connection is gone or has built another client.
    queue_->Post([current = std::weak_ptr<std::uint64_t>(current_), generation = generation_, events = &owner_.events_,
                  step = std::move(step)] {
      // The first Build tags its link 1; Destroy moves the counter to 2 and the next Build to 3,
      // so a step tagged 1 ends here. The lock fails once the counter itself is gone, and events
      // must not be touched then.
      const auto live = current.lock();
      if (!live || *live != generation) return;
      step(*events);
    });
  }

  ServerConnection& owner_;
  std::uint64_t generation_;
  std::shared_ptr<std::uint64_t> current_;
  std::shared_ptr<platform::DispatchQueue> queue_;
};

ServerConnection::ServerConnection(Events& events) : events_(events) {}

ServerConnection::~ServerConnection() { Destroy(); }

bool ServerConnection::Build(const GameSocketFactory& factory, const std::string& url,
                             std::shared_ptr<platform::DispatchQueue> mainQueue) {
  // The old client goes first, so a factory that builds nothing leaves the connection without a
  // client.
  Destroy();
  socket_ = factory ? factory(url) : nullptr;
  if (!socket_) return false;
  ++*generation_;
  link_ = std::make_unique<Link>(*this, *generation_, std::move(mainQueue));
  socket_->AddListener(link_.get());
  return true;
}

void ServerConnection::Destroy() {
  if (!socket_) return;
  platform::Log::Info("Destroy GameSocketIOClient socketID: " + platform::OutsideText::Of(socket_->GetSocketID().value_or("")));
  // The client was given a bare pointer to the link, so it is closed and released before the link
  // is.
  socket_->Destroy();
  socket_.reset();
  link_.reset();
  ++*generation_;  // steps still queued from the old client are dropped
  FailDroppedRequests();
}

void ServerConnection::DropPendingRequests() {
  if (socket_) socket_->RemoveAllPendingRequests();
  FailDroppedRequests();
}

void ServerConnection::FailDroppedRequests() {
  // TakeAll empties the table and releases its lock before the first handler runs, so a handler
  // may send again without deadlock; during Destroy such a send gets "UNINITIALIZED", as the
  // socket is already null.
  for (auto& handler : pending_->TakeAll()) {
    if (handler) handler("ERR_NETWORK_ERROR");
  }
}

bool ServerConnection::Send(const std::string& event, const model::Ref<model::RequestMessage>& request,
                            GameSocket::ErrorHandler errorHandler) {
  if (!socket_) {
    if (errorHandler) errorHandler("UNINITIALIZED");
    return false;
  }
  GameSocket::ResponseHandler onReply;
  GameSocket::ErrorHandler onError;
  bool registered = false;
  const std::string id = request && request->requestID ? *request->requestID : std::string();
  if (errorHandler && !id.empty()) {
    // A duplicate id keeps the callback of the request already in flight.
    registered = pending_->Register(id, errorHandler);
    if (registered) {
      // Both callbacks share ownership of the table instead of pointing at this connection, so
      // they can still run after it is gone. A reply only clears the entry.
      onReply = [pending = pending_, id](const model::Ref<model::ResponseMessage>&) { pending->Take(id); };
      onError = [pending = pending_, id](const std::string& status) {
        if (auto handler = pending->Take(id); handler && *handler) (*handler)(status);
      };
    }
  }
  const bool sent = socket_->SendAndReport(event, request, onReply, onError, kRequestTimeoutMillis);
  if (!sent && errorHandler) {
    // Whatever the client already reported took the entry; otherwise say it now.
    if (!registered) {
      // With an empty or repeated id the client was given no error callback, so the caller hears
      // of the failed send only from here.
      errorHandler("ERR_NETWORK_ERROR");
    } else if (auto handler = pending_->Take(id); handler && *handler) {
      (*handler)("ERR_NETWORK_ERROR");
    }
  }
  return sent;
}

}  // namespace net
