#pragma once
// The game's client of the game server's Socket.IO endpoint: sends each request as one
// signed packet on its event, matches replies to the requests waiting for them, gives
// up on a request after its time-out, keeps the server-clock offset and tells its
// listeners about connection changes, sent requests and received replies.
//
// Threads: connection events and replies arrive on the socket's thread, time-outs on
// the client's timer thread; listeners and callbacks are called there and must only
// queue work. Requests are sent from the main thread. Never destroy the client from
// inside one of its own callbacks.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include "model/request/RequestCheckLogin.h"
#include "model/request/RequestLogin.h"
#include "model/request/RequestMessage.h"
#include "model/response/ResponseLogin.h"
#include "model/response/ResponseMessage.h"
#include "net/GameSocket.h"
#include "platform/socketio/SocketIOClient.h"
#include "platform/socketio/SocketIOOptions.h"

namespace net {

class GameSocketIOClient : public GameSocket {
 public:
  struct PendingRequest {
    model::Ref<model::RequestMessage> requestMessage;
    ResponseHandler responseHandler;
    ErrorHandler errorHandler;
    std::shared_ptr<boost::asio::steady_timer> timer;
  };

  // `options` are the connection's settings (the defaults are the game's); tests
  // shorten delays and name an extra CA file there.
  explicit GameSocketIOClient(model::Text url, platform::SocketIOOptions options = {});
  ~GameSocketIOClient() override;

  // Builds clients with these connection options (the defaults are the game's).
  static GameSocketFactory Factory(platform::SocketIOOptions options = {});
  GameSocketIOClient(const GameSocketIOClient&) = delete;
  GameSocketIOClient& operator=(const GameSocketIOClient&) = delete;

  std::int32_t maxReconnectAttempts() const { return maxReconnectAttempts_.load(); }
  void SetMaxReconnectAttempts(std::int32_t reconnectAttempts) { maxReconnectAttempts_ = reconnectAttempts; }

  // The listener list is set up before connecting; listeners are not owned.
  void AddListener(Listener* listener) override;
  void RemoveListener(Listener* listener);
  void RemoveAllListener();

  void Connect(const ConnectErrorHandler& connectErrorHandler) override;
  void Disconnect();
  void Destroy() override;

  void RemoveAllPendingRequests() override;
  std::optional<PendingRequest> RemovePendingRequest(const std::string& requestID);

  model::Text GetSocketID() const override;
  bool IsConnected() const override;
  bool IsReconnecting() const;
  void LogSocketIOReadyState() const;
  std::int64_t GetLastPingDelayInMillis() const { return lastPingDelayInMillis_.load(); }
  // Device clock minus server clock, in milliseconds; 0 while unknown.
  double serverTimeDifferenceInMilliseconds() const override { return serverTimeDifferenceInMilliseconds_.load(); }
  model::DateTime GetServerTime() const;

  void RequestServerStatus(const ResponseHandler& handler, const ErrorHandler& errorHandler,
                           std::int64_t timeoutDurationMillis) override;
  void RequestLogin(const model::Ref<model::RequestLogin>& request, const ResponseHandler& handler,
                    const ErrorHandler& errorHandler, std::int64_t timeoutDurationMillis);
  void RequestCheckLogin(const model::Ref<model::RequestCheckLogin>& request, const ResponseHandler& handler,
                         const ErrorHandler& errorHandler, std::int64_t timeoutDurationMillis);
  void RequestMessage(const model::Ref<model::RequestMessage>& request, const ResponseHandler& handler,
                      const ErrorHandler& errorHandler, std::int64_t timeoutDurationMillis) override;
  bool SendRequest(const std::string& requestName, const model::Ref<model::RequestMessage>& request,
                   const ResponseHandler& handler, const ErrorHandler& errorHandler,
                   std::int64_t timeoutDurationMillis) override;
  bool SendAndReport(const std::string& requestName, const model::Ref<model::RequestMessage>& request,
                     const ResponseHandler& handler, const ErrorHandler& errorHandler,
                     std::int64_t timeoutDurationMillis) override;

 private:
  using Socket = std::shared_ptr<platform::SocketIOClient>;

  bool IsCurrent(const platform::SocketIOClient* socket) const;
  std::vector<Listener*> ListenersCopy() const;
  void RegisterHandlers(const Socket& socket);
  void OnResponse(const std::string& eventName, const std::string& text);
  model::Ref<model::RequestMessage> ReceiveResponse(const model::Ref<model::ResponseMessage>& reply);
  void UpdateServerTimeDifference(const model::ResponseMessage& reply);
  // Why a send did not go out: the error callback has heard "ERR_NETWORK_ERROR"
  // already, or heard something else (or nothing).
  enum class SendResult { kSent, kNotSent, kNetworkErrorTold };
  SendResult TrySend(const std::string& requestName, const model::Ref<model::RequestMessage>& request,
                     const ResponseHandler& handler, const ErrorHandler& errorHandler, std::int64_t timeoutDurationMillis);
  void ReportSent(const model::Ref<model::RequestMessage>& request);
  // Ends the entry of a request that did not go out after all; its error callback
  // hears "ERR_NETWORK_ERROR".
  void OnNotSent(const std::string& requestID, const std::shared_ptr<boost::asio::steady_timer>& timer);
  void OnTimedOut(const std::string& requestID);
  void StopTimer(const std::shared_ptr<boost::asio::steady_timer>& timer);

  model::Text url_;
  platform::SocketIOOptions options_;
  std::atomic<std::int32_t> maxReconnectAttempts_{100};

  mutable std::mutex mutex_;  // socket_, the flags, retired_, listeners_
  Socket socket_;
  bool connecting_ = false;
  bool reconnecting_ = false;
  // Torn-down connections, kept until the main thread can join their threads.
  std::vector<Socket> retired_;
  std::vector<Listener*> listeners_;

  std::mutex pendingMutex_;
  std::unordered_map<std::string, PendingRequest> pendingRequests_;

  std::atomic<double> serverTimeDifferenceInMilliseconds_{0.0};
  std::atomic<std::int64_t> lastPingDelayInMillis_{0};
  std::atomic<std::int64_t> lastPingDateTimeMillis_;  // since the epoch, device clock

  boost::asio::io_context timerIo_;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> timerWork_;
  std::thread timerThread_;
};

}  // namespace net
