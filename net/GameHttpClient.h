#pragma once
// The HTTP form of the game protocol, used by the test harness only: each request is
// one POST of the signed packet's text to the server URL plus its path, run as a
// routine on a scene component, so everything (callbacks, listeners) happens on the
// main thread when the routine resumes. No table of pending requests is kept.
//
//   GameHttpClient client("http://127.0.0.1:9005", component);
//   client.RequestServerStatus(onReply, onError, 10);
//
// Outcomes: a transfer that failed reports "ERR_TIMEOUT" (curl's time-out) or
// "ERR_NETWORK_ERROR"; an answer outside 2xx "ERR_HTTP_ERROR"; a body that does not
// decode to a reply "ERR_PROCESSING_ERROR". Plain HTTP is refused unless the host is on
// loopback, since message requests carry the player's login.
//
// The client stops its routines when it goes; never destroy it from inside one of its
// own callbacks.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/request/RequestLogin.h"
#include "model/request/RequestMessage.h"
#include "model/request/RequestPacket.h"
#include "model/response/ResponseMessage.h"
#include "net/HttpTransfer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace net {

class GameHttpClient {
 public:
  using ResponseHandler = std::function<void(const model::Ref<model::ResponseMessage>&)>;
  using ErrorHandler = std::function<void(const std::string& status)>;

  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void OnRequestLogin(const model::Ref<model::RequestLogin>& request) = 0;
    virtual void OnRequestMessage(const model::Ref<model::RequestMessage>& request) = 0;
    // `response` is null when the request brought no reply.
    virtual void OnResponseMessage(const model::Ref<model::RequestMessage>& request,
                                   const model::Ref<model::ResponseMessage>& response) = 0;
  };

  struct PendingRequest {
    std::shared_ptr<HttpTransfer> www;
    model::RequestPacket requestPacket;
    ResponseHandler responseHandler;
    ErrorHandler errorHandler;
  };

  using Options = HttpTransfer::Options;

  static constexpr std::string_view httpRequestServerStatus = "/requestServerStatus";
  static constexpr std::string_view httpRequestLogin = "/requestLogin";
  static constexpr std::string_view httpRequestMessage = "/requestMessage";

  // `mono` runs the request routines; the client must not outlive it in use.
  GameHttpClient(std::string url, platform::Component& mono, Options options = {});
  ~GameHttpClient();
  GameHttpClient(const GameHttpClient&) = delete;
  GameHttpClient& operator=(const GameHttpClient&) = delete;

  const std::string& url() const { return url_; }

  // Listeners are not owned.
  void AddListener(Listener* listener);
  void RemoveListener(Listener* listener);
  void RemoveAllListener();
  std::size_t ListenerCount() const { return listeners_.size(); }

  // Forgets the listeners and the URL; requests already running still end, and
  // their outcomes reach only their own callbacks.
  void Disconnect();

  // Device clock minus server clock, in milliseconds; 0 while unknown.
  double serverTimeDifferenceInMilliseconds() const { return serverTimeDifferenceInMilliseconds_.load(); }
  model::DateTime GetServerTime() const;

  // Requests still running.
  std::size_t InFlight() const { return routines_.size(); }

  void RequestServerStatus(const ResponseHandler& handler, const ErrorHandler& errorHandler,
                           std::int32_t timeoutDurationSeconds);
  void RequestLogin(const model::Ref<model::RequestLogin>& request, const ResponseHandler& handler,
                    const ErrorHandler& errorHandler, std::int32_t timeoutDurationSeconds);
  // Signed with the player id; carries the player's login request as its auth data.
  void RequestMessage(const model::Ref<model::RequestMessage>& request, const std::string& playerID,
                      const model::Ref<model::RequestLogin>& requestLogin, const ResponseHandler& handler,
                      const ErrorHandler& errorHandler, std::int32_t timeoutDurationSeconds);

 private:
  void Send(std::string_view path, PendingRequest pending, std::int32_t timeoutDurationSeconds);
  platform::Routine SendRoutine(std::uint64_t ticket, std::string target, PendingRequest pending,
                                std::int32_t timeoutDurationSeconds);
  // The reply, or null; reports the failure to the request's error callback.
  model::Ref<model::ResponseMessage> ReceiveResponse(const PendingRequest& pending);
  void Finished(std::uint64_t ticket);

  std::string url_;
  platform::Ref<platform::Component> mono_;
  Options options_;
  std::vector<Listener*> listeners_;
  std::atomic<double> serverTimeDifferenceInMilliseconds_{0.0};
  std::uint64_t nextTicket_ = 1;
  std::vector<std::pair<std::uint64_t, platform::RoutineId>> routines_;
};

}  // namespace net
