#pragma once
// What the network controller needs of the game's socket client: connecting, sending
// a request as one packet on an event, the pending requests, the clock offset, and a
// listener told about connection changes and replies. The Socket.IO game client is
// plugged in behind it (GameSocketIOLink); tests may stand a scripted one in.
//
// Listener calls come on the client's own threads; the controller only queues them.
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

  virtual void AddListener(Listener* listener) = 0;
  virtual void Connect(std::function<void(const std::string&)> connectErrorHandler) = 0;
  // Listeners cleared, pending requests dropped without callbacks, connection closed.
  virtual void Destroy() = 0;
  virtual std::optional<std::string> GetSocketID() const = 0;
  virtual bool IsConnected() const = 0;
  // Drops every pending request; none of their callbacks runs.
  virtual void RemoveAllPendingRequests() = 0;
  // Device clock minus server clock in milliseconds; 0 while unknown.
  virtual double ServerTimeDifferenceInMilliseconds() const = 0;

  // The send itself: false (and the error callback told) when nothing went out.
  virtual bool SendRequest(const std::string& requestName, const model::Ref<model::RequestMessage>& request,
                           ResponseHandler handler, ErrorHandler errorHandler, std::int64_t timeoutMillis) = 0;
  virtual void RequestServerStatus(ResponseHandler handler, ErrorHandler errorHandler,
                                   std::int64_t timeoutMillis) = 0;
  // As SendRequest on "requestMessage"; a request not sent also gets "ERR_NETWORK_ERROR".
  virtual void RequestMessage(const model::Ref<model::RequestMessage>& request, ResponseHandler handler,
                              ErrorHandler errorHandler, std::int64_t timeoutMillis) = 0;
};

// Builds the client for an endpoint URL.
using GameSocketFactory = std::function<std::unique_ptr<GameSocket>(const std::string& url)>;

}  // namespace net
