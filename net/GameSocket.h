#pragma once
// What the network controller needs of the game's socket client: connecting, sending
// a request as one packet on an event, the pending requests, the clock offset, and
// listeners told about connection changes, sent requests and replies. The Socket.IO
// game client implements it; tests may stand a scripted one in.
//
// Listener calls about connections and replies come on the client's own threads; the
// controller only queues them. Sent requests are told on the sending thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/request/RequestLogin.h"
#include "model/request/RequestMessage.h"
#include "model/response/ResponseLogin.h"
#include "model/response/ResponseMessage.h"

namespace net {

class GameSocket {
 public:
  using ResponseHandler = std::function<void(const model::Ref<model::ResponseMessage>&)>;
  using ErrorHandler = std::function<void(const std::string& status)>;
  using ConnectErrorHandler = std::function<void(const std::string& message)>;

  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void OnConnected() = 0;
    virtual void OnDisconnected(const std::string& reason, bool isServerDisconnected) = 0;
    virtual void OnConnectError() = 0;
    virtual void OnReconnectAttempt(std::int32_t attempt) = 0;
    virtual void OnReconnected() = 0;
    virtual void OnRequestLogin(const model::RequestLogin& request) = 0;
    virtual void OnRequestMessage(const model::RequestMessage& request) = 0;
    // `request` is null when no request was waiting for the reply.
    virtual void OnResponseLogin(const model::Ref<model::RequestMessage>& request,
                                 const model::Ref<model::ResponseLogin>& response) = 0;
    virtual void OnResponseMessage(const model::Ref<model::RequestMessage>& request,
                                   const model::Ref<model::ResponseMessage>& response) = 0;
  };

  virtual ~GameSocket() = default;

  // The listener list is set up before connecting; listeners are not owned.
  virtual void AddListener(Listener* listener) = 0;
  virtual void Connect(const ConnectErrorHandler& connectErrorHandler) = 0;
  // Listeners cleared, pending requests dropped without callbacks, connection closed.
  virtual void Destroy() = 0;
  virtual std::optional<std::string> GetSocketID() const = 0;
  virtual bool IsConnected() const = 0;
  // Drops every pending request; none of their callbacks runs.
  virtual void RemoveAllPendingRequests() = 0;
  // Device clock minus server clock in milliseconds; 0 while unknown.
  virtual double serverTimeDifferenceInMilliseconds() const = 0;

  // The send itself, told to nobody: false (and the error callback told why, when the
  // client had no connection or the request no id) when nothing went out.
  virtual bool SendRequest(const std::string& requestName, const model::Ref<model::RequestMessage>& request,
                           const ResponseHandler& handler, const ErrorHandler& errorHandler,
                           std::int64_t timeoutMillis) = 0;
  // SendRequest, then, when it went out, the listeners' OnRequestLogin (for a login)
  // or OnRequestMessage.
  virtual bool SendAndReport(const std::string& requestName, const model::Ref<model::RequestMessage>& request,
                             const ResponseHandler& handler, const ErrorHandler& errorHandler,
                             std::int64_t timeoutMillis) = 0;
  virtual void RequestServerStatus(const ResponseHandler& handler, const ErrorHandler& errorHandler,
                                   std::int64_t timeoutMillis) = 0;
  // SendAndReport on "requestMessage"; a request not sent also gets "ERR_NETWORK_ERROR".
  virtual void RequestMessage(const model::Ref<model::RequestMessage>& request, const ResponseHandler& handler,
                              const ErrorHandler& errorHandler, std::int64_t timeoutMillis) = 0;
};

// Builds the client for an endpoint URL.
using GameSocketFactory = std::function<std::unique_ptr<GameSocket>(const std::string& url)>;

}  // namespace net
