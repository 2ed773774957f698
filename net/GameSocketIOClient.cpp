#include "net/GameSocketIOClient.h"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <charconv>
#include <chrono>
#include <cmath>

#include "model/request/RequestPacket.h"
#include "model/request/RequestServerStatus.h"
#include "model/response/ResponsePacket.h"
#include "net/ServerClockOffset.h"
#include "platform/core/Log.h"
#include "platform/core/OutsideText.h"

namespace net {

namespace asio = boost::asio;
using platform::Log;
using platform::OutsideText;

namespace {

// Wall-clock time, so a ping delay taken from two of these readings shifts if the device clock is
// set in between.
std::int64_t NowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Guards every call out of the client: a throwing listener or callback must not take
// the socket's or the timer's thread down.
template <class F>
void Guarded(const char* what, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error(std::string("GameSocketIOClient - ") + what + " failed: " + OutsideText::Of(e.what()));
  } catch (...) {
    Log::Error(std::string("GameSocketIOClient - ") + what + " failed");
  }
}

}  // namespace

// The work guard keeps run() from returning while no timer is pending, so the thread lives as long
// as the client. A handler that throws a std::exception leaves run(); the loop logs it and enters
// run() again, so later time-outs still fire.
GameSocketIOClient::GameSocketIOClient(model::Text url, platform::SocketIOOptions options)
    : url_(std::move(url)),
      options_(std::move(options)),
      lastPingDateTimeMillis_(NowMillis()),
      timerWork_(timerIo_.get_executor()) {
  timerThread_ = std::thread([this] {
    for (;;) {
      try {
        timerIo_.run();
        return;
      } catch (const std::exception& e) {
        Log::Error(std::string("GameSocketIOClient - timer thread: ") + e.what());
      }
    }
  });
}

// The order matters: the retired sockets' threads are joined first because their handlers can
// still post to timerIo_ and use the members. Only then is the timer loop stopped, which makes
// run() return without waiting for timers still set, and its thread joined.
GameSocketIOClient::~GameSocketIOClient() {
  Destroy();
  std::vector<Socket> retired;
  {
    std::lock_guard lock(mutex_);
    retired.swap(retired_);
  }
  retired.clear();  // joins their threads
  timerWork_.reset();
  timerIo_.stop();
  if (timerThread_.joinable()) timerThread_.join();
}

// The returned function keeps its own copy of the options, so it can be called repeatedly and
// outlive the caller's object.
GameSocketFactory GameSocketIOClient::Factory(platform::SocketIOOptions options) {
  return [options](const std::string& url) -> std::unique_ptr<GameSocket> {
    return std::make_unique<GameSocketIOClient>(url, options);
  };
}

// Duplicates are not filtered: a listener added twice is called twice for an event, and
// RemoveListener takes out both entries.
void GameSocketIOClient::AddListener(Listener* listener) {
  std::lock_guard lock(mutex_);
  listeners_.push_back(listener);
}

void GameSocketIOClient::RemoveListener(Listener* listener) {
  std::lock_guard lock(mutex_);
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void GameSocketIOClient::RemoveAllListener() {
  std::lock_guard lock(mutex_);
  listeners_.clear();
}

// Callers walk a copy so that a listener may call back into the client, for instance IsConnected,
// without deadlocking on mutex_. A listener removed during such a walk can still get that one
// call, so it must live until the walk ends.
std::vector<GameSocketIOClient::Listener*> GameSocketIOClient::ListenersCopy() const {
  std::lock_guard lock(mutex_);
  return listeners_;
}

// Compares addresses only, so a handler may ask about a socket that has since been retired; after
// Disconnect the answer is false.
bool GameSocketIOClient::IsCurrent(const platform::SocketIOClient* socket) const {
  std::lock_guard lock(mutex_);
  return socket_ && socket_.get() == socket;
}

// Does nothing, and calls no callback, when a connection object already exists. A missing URL or a
// failed start is reported on the calling thread before this returns.
void GameSocketIOClient::Connect(const ConnectErrorHandler& connectErrorHandler) {
  if (!url_ || url_->empty()) {
    if (connectErrorHandler) Guarded("connect error callback", [&] { connectErrorHandler("URL is null"); });
    return;
  }
  Socket socket;
  std::vector<Socket> retired;
  {
    std::lock_guard lock(mutex_);
    if (socket_) return;
    connecting_ = true;
    retired.swap(retired_);
  }
  // Destroying the old sockets joins their threads, which may be waiting for mutex_ in IsCurrent,
  // so this happens outside the lock. For the same reason Connect must not be called from a
  // socket's own thread.
  retired.clear();
  Log::Info("Initialize SocketIO");
  socket = std::make_shared<platform::SocketIOClient>(*url_, options_);
  {
    // The socket becomes current before its handlers exist and before it connects; otherwise
    // IsCurrent would turn down its first events.
    std::lock_guard lock(mutex_);
    socket_ = socket;
  }
  RegisterHandlers(socket);
  platform::Status status = socket->Connect();
  if (!status.ok()) {
    Log::Error("Exception during socket.connect, e: " + status.message());
    // Without this the dead connection object would block every later Connect.
    Disconnect();
    if (connectErrorHandler) {
      Guarded("connect error callback", [&] { connectErrorHandler("Exception: " + status.message()); });
    }
  }
}

// Handlers hold the socket as a bare pointer used only for comparison. A shared pointer would make
// the socket own itself through its handlers and never be freed.
void GameSocketIOClient::RegisterHandlers(const Socket& socket) {
  platform::SocketIOClient* key = socket.get();
  auto each = [this](auto&& call) {
    for (Listener* listener : ListenersCopy()) Guarded("listener", [&] { call(*listener); });
  };
  auto stillConnecting = [this] {
    std::lock_guard lock(mutex_);
    return connecting_;
  };

  socket->On("connect", [this, key, each](const std::string&) {
    if (!IsCurrent(key)) return;
    Log::Info("Connected to server");
    bool first;
    {
      // connecting_ is true only from Connect until the first success or a Disconnect, so a later
      // "connect" on the same socket is not told as OnConnected; returning connections are told
      // through "reconnect".
      std::lock_guard lock(mutex_);
      first = connecting_;
      connecting_ = false;
    }
    if (first) each([](Listener& l) { l.OnConnected(); });
  });
  socket->On("connect_error", [this, key, each, stillConnecting](const std::string& data) {
    if (!IsCurrent(key)) return;
    Log::Warning("Connect error " + data);
    each([](Listener& l) { l.OnConnectError(); });
    // An error before the first success ends the attempt, and the caller must Connect again. After
    // a success the socket is kept, so that its reconnect attempts can go on. The flag is read
    // after the listeners ran, since one of them may have disconnected already.
    if (stillConnecting()) Disconnect();
  });
  socket->On("connect_timeout", [this, key, each, stillConnecting](const std::string& data) {
    if (!IsCurrent(key)) return;
    Log::Warning("Connect timeout " + data);
    each([](Listener& l) { l.OnConnectError(); });
    if (stillConnecting()) Disconnect();
  });
  socket->On("disconnect", [this, key, each](const std::string& reason) {
    if (!IsCurrent(key)) return;
    Log::Info("Client disconnected: " + reason);
    bool isServerDisconnected = reason == "io server disconnect";
    // Listeners hear of the loss before the socket is retired. Pending requests are left alone
    // here and in Disconnect, so they end by time-out unless they are dropped explicitly.
    each([&](Listener& l) { l.OnDisconnected(reason, isServerDisconnected); });
    // The library does not come back after the server closed the connection.
    if (isServerDisconnected) Disconnect();
  });
  socket->On("reconnect", [this, key, each](const std::string&) {
    if (!IsCurrent(key)) return;
    {
      std::lock_guard lock(mutex_);
      reconnecting_ = false;
    }
    Log::Info("Reconnected to server");
    each([](Listener& l) { l.OnReconnected(); });
  });
  socket->On("reconnect_attempt", [this, key, each](const std::string& data) {
    if (!IsCurrent(key)) return;
    // Text that is not a number, or one too large for 32 bits, leaves the attempt at 0, which
    // stays under any limit of 0 or more.
    std::int32_t attempt = 0;
    std::from_chars(data.data(), data.data() + data.size(), attempt);
    Log::Info("Reconnect attempts: " + std::to_string(attempt));
    {
      std::lock_guard lock(mutex_);
      reconnecting_ = true;
    }
    each([attempt](Listener& l) { l.OnReconnectAttempt(attempt); });
    // The limit itself is still allowed: with the default of 100, attempt 100 goes on, while
    // attempt 101 is told to the listeners and then ends the connection.
    if (attempt > maxReconnectAttempts_.load()) Disconnect();
  });
  socket->On("ping", [this, key](const std::string&) {
    if (!IsCurrent(key)) return;
    lastPingDateTimeMillis_ = NowMillis();
  });
  socket->On("pong", [this, key](const std::string&) {
    if (!IsCurrent(key)) return;
    // A ping at 5000 and a pong at 5045 give a delay of 45 ms. Before any ping the start value is
    // the client's construction time.
    lastPingDelayInMillis_ = NowMillis() - lastPingDateTimeMillis_.load();
  });
  socket->On("responseLogin", [this, key](const std::string& text) {
    if (IsCurrent(key)) OnResponse("responseLogin", text);
  });
  socket->On("responseMessage", [this, key](const std::string& text) {
    if (IsCurrent(key)) OnResponse("responseMessage", text);
  });
}

// Often runs on the socket's own thread, from inside one of its handlers, where a thread cannot
// join itself. The socket is therefore parked in retired_ until the next Connect or the
// destructor. A second call finds no socket and returns.
void GameSocketIOClient::Disconnect() {
  Socket socket;
  {
    std::lock_guard lock(mutex_);
    connecting_ = false;
    reconnecting_ = false;
    socket = std::move(socket_);
    socket_.reset();
    if (socket) retired_.push_back(socket);
  }
  if (!socket) return;
  // socket_ is already null here, so IsCurrent rejects events raised by this close and listeners
  // get no OnDisconnected for it.
  socket->OffAll();
  socket->Disconnect();
}

// Listeners go first so that none is told about the teardown. The timer thread keeps running, so
// the client could connect again, but its listeners would have to be added anew.
void GameSocketIOClient::Destroy() {
  RemoveAllListener();
  RemoveAllPendingRequests();
  Disconnect();
}

// The posted lambda shares ownership, keeping the timer alive after its map entry is gone. A
// cancelled wait completes with an error code, which its handler ignores.
void GameSocketIOClient::StopTimer(const std::shared_ptr<asio::steady_timer>& timer) {
  // Timers are only touched on the timer thread.
  if (timer) asio::post(timerIo_, [timer] { timer->cancel(); });
}

// The map is emptied in one swap, so a reply or time-out arriving afterwards finds no entry and
// runs no callback.
void GameSocketIOClient::RemoveAllPendingRequests() {
  std::unordered_map<std::string, PendingRequest> removed;
  {
    std::lock_guard lock(pendingMutex_);
    removed.swap(pendingRequests_);
  }
  for (auto& [id, pending] : removed) StopTimer(pending.timer);
}

// Finding and erasing happen under one lock, so when a reply and a time-out race, only one gets
// the entry and its callbacks.
std::optional<GameSocketIOClient::PendingRequest> GameSocketIOClient::RemovePendingRequest(const std::string& requestID) {
  std::optional<PendingRequest> removed;
  {
    std::lock_guard lock(pendingMutex_);
    auto it = pendingRequests_.find(requestID);
    if (it != pendingRequests_.end()) {
      removed = std::move(it->second);
      pendingRequests_.erase(it);
    }
  }
  if (!removed) Log::Info("Remove request handler failed - requestID: " + OutsideText::Of(requestID));
  return removed;
}

model::Text GameSocketIOClient::GetSocketID() const {
  std::lock_guard lock(mutex_);
  if (!socket_) return std::nullopt;
  return socket_->Id();
}

bool GameSocketIOClient::IsConnected() const {
  std::lock_guard lock(mutex_);
  return socket_ && socket_->ReadyState() == platform::SocketIOReadyState::Open;
}

bool GameSocketIOClient::IsReconnecting() const {
  std::lock_guard lock(mutex_);
  return reconnecting_;
}

void GameSocketIOClient::LogSocketIOReadyState() const {
  std::lock_guard lock(mutex_);
  if (!socket_) {
    Log::Info("GameSocketIOClient - socket IO is null.");
  } else {
    Log::Info("GameSocketIOClient - socket IO ReadyState: " +
              std::string(platform::SocketIOReadyStateName(socket_->ReadyState())));
  }
}

model::DateTime GameSocketIOClient::GetServerTime() const {
  return ServerClockOffset::ServerTime(serverTimeDifferenceInMilliseconds_.load());
}

void GameSocketIOClient::RequestServerStatus(const ResponseHandler& handler, const ErrorHandler& errorHandler,
                                             std::int64_t timeoutDurationMillis) {
  SendAndReport("requestServerStatus", std::make_shared<model::RequestServerStatus>(), handler, errorHandler,
                timeoutDurationMillis);
}

void GameSocketIOClient::RequestLogin(const model::Ref<model::RequestLogin>& request, const ResponseHandler& handler,
                                      const ErrorHandler& errorHandler, std::int64_t timeoutDurationMillis) {
  SendAndReport("requestLogin", request, handler, errorHandler, timeoutDurationMillis);
}

// Uses the same event as RequestLogin but goes through SendRequest, so listeners are not told that
// it was sent.
void GameSocketIOClient::RequestCheckLogin(const model::Ref<model::RequestCheckLogin>& request,
                                           const ResponseHandler& handler, const ErrorHandler& errorHandler,
                                           std::int64_t timeoutDurationMillis) {
  SendRequest("requestLogin", request, handler, errorHandler, timeoutDurationMillis);
}

void GameSocketIOClient::RequestMessage(const model::Ref<model::RequestMessage>& request,
                                        const ResponseHandler& handler, const ErrorHandler& errorHandler,
                                        std::int64_t timeoutDurationMillis) {
  const SendResult result = TrySend("requestMessage", request, handler, errorHandler, timeoutDurationMillis);
  if (result == SendResult::kSent) {
    ReportSent(request);
  } else if (result == SendResult::kNotSent && errorHandler) {
    Guarded("error callback", [&] { errorHandler("ERR_NETWORK_ERROR"); });
  }
}

bool GameSocketIOClient::SendAndReport(const std::string& requestName, const model::Ref<model::RequestMessage>& request,
                                       const ResponseHandler& handler, const ErrorHandler& errorHandler,
                                       std::int64_t timeoutDurationMillis) {
  if (!SendRequest(requestName, request, handler, errorHandler, timeoutDurationMillis)) return false;
  ReportSent(request);
  return true;
}

void GameSocketIOClient::ReportSent(const model::Ref<model::RequestMessage>& request) {
  const auto* login = dynamic_cast<const model::RequestLogin*>(request.get());
  for (Listener* listener : ListenersCopy()) {
    Guarded("listener", [&] {
      if (login != nullptr) {
        listener->OnRequestLogin(*login);
      } else {
        listener->OnRequestMessage(*request);
      }
    });
  }
}

bool GameSocketIOClient::SendRequest(const std::string& requestName, const model::Ref<model::RequestMessage>& request,
                                     const ResponseHandler& handler, const ErrorHandler& errorHandler,
                                     std::int64_t timeoutDurationMillis) {
  return TrySend(requestName, request, handler, errorHandler, timeoutDurationMillis) == SendResult::kSent;
}

GameSocketIOClient::SendResult GameSocketIOClient::TrySend(const std::string& requestName,
                                                           const model::Ref<model::RequestMessage>& request,
                                                           const ResponseHandler& handler,
                                                           const ErrorHandler& errorHandler,
                                                           std::int64_t timeoutDurationMillis) {
  Socket socket;
  {
    std::lock_guard lock(mutex_);
    socket = socket_;
  }
  if (!socket) {
    if (errorHandler) Guarded("error callback", [&] { errorHandler("UNINITIALIZED"); });
    return SendResult::kNotSent;
  }
  // A request without an id could never be matched nor timed out.
  if (!request || !request->requestID) {
    if (errorHandler) Guarded("error callback", [&] { errorHandler("ERR_INVALID_PARAMS"); });
    return SendResult::kNotSent;
  }
  const std::string id = *request->requestID;
  auto timer = std::make_shared<asio::steady_timer>(timerIo_);
  {
    std::lock_guard lock(pendingMutex_);
    if (pendingRequests_.count(id) != 0) {
      Log::Warning("Duplicate request detected, discard: " + request->_class.value_or("null") + " id:" + id);
      return SendResult::kNotSent;
    }
    pendingRequests_.emplace(id, PendingRequest{request, handler, errorHandler, timer});
    // Started under the lock: nobody can take the entry (and stop the timer) before
    // the wait is set up. One shot: a time-out ends the entry.
    timer->expires_after(std::chrono::milliseconds(std::max<std::int64_t>(timeoutDurationMillis, 0)));
    timer->async_wait([this, id](boost::system::error_code ec) {
      if (!ec) OnTimedOut(id);
    });
  }

  bool sent = false;
  try {
    // The message is encoded once; the signature waits for the session the packet
    // goes out on, which after a reconnection is not the one it was queued on.
    auto packet = std::make_shared<const model::RequestPacket>(std::nullopt, *request);
    sent = socket->Emit(
        requestName,
        [packet](const std::string& sessionId) {
          model::RequestPacket signedPacket = *packet;
          signedPacket.requestSignature = signedPacket.GenerateSignature(sessionId);
          return signedPacket.ToData();
        },
        [this, id, timer] { OnNotSent(id, timer); });
  } catch (const std::exception& e) {
    Log::Error("GameSocketIOClient - could not encode " + request->_class.value_or("null") + ": " + e.what());
  }
  if (!sent) {
    OnNotSent(id, timer);
    return SendResult::kNetworkErrorTold;
  }
  return SendResult::kSent;
}

void GameSocketIOClient::OnNotSent(const std::string& requestID, const std::shared_ptr<asio::steady_timer>& timer) {
  std::optional<PendingRequest> removed;
  {
    std::lock_guard lock(pendingMutex_);
    auto it = pendingRequests_.find(requestID);
    // Only this send's own entry: a later request may have taken the id since.
    if (it != pendingRequests_.end() && it->second.timer == timer) {
      removed = std::move(it->second);
      pendingRequests_.erase(it);
    }
  }
  StopTimer(timer);
  if (!removed) return;
  Log::Warning("GameSocketIOClient - not sent: " + removed->requestMessage->_class.value_or("null") + " id:" + requestID);
  if (removed->errorHandler) Guarded("error callback", [&] { removed->errorHandler("ERR_NETWORK_ERROR"); });
}

// A missing entry means that a reply, a failed send or a bulk drop came first, so there is nothing
// to report.
void GameSocketIOClient::OnTimedOut(const std::string& requestID) {
  std::optional<PendingRequest> removed;
  {
    std::lock_guard lock(pendingMutex_);
    auto it = pendingRequests_.find(requestID);
    if (it == pendingRequests_.end()) return;
    removed = std::move(it->second);
    pendingRequests_.erase(it);
  }
  removed->timer->cancel();  // already on the timer thread
  if (removed->errorHandler) Guarded("error callback", [&] { removed->errorHandler("ERR_TIMEOUT"); });
}

// Undecodable replies are dropped before ReceiveResponse, so a request waiting for one stays
// pending until its time-out. The same goes for a login reply whose message is not a
// ResponseLogin.
void GameSocketIOClient::OnResponse(const std::string& eventName, const std::string& text) {
  if (text.empty()) return;
  const bool login = eventName == "responseLogin";
  const char* invalid = login ? "Invalid Response Login" : "Invalid Response Message";
  try {
    auto packet = model::ResponsePacket::FromData(text);
    if (!packet) {
      Log::Warning(invalid);
      return;
    }
    auto reply = packet->GetMessage();
    if (!reply) {
      Log::Warning(login ? "Invalid Response Login type : null" : invalid);
      return;
    }
    model::Ref<model::ResponseLogin> loginReply;
    if (login) {
      loginReply = std::dynamic_pointer_cast<model::ResponseLogin>(reply);
      if (!loginReply) {
        Log::Warning("Invalid Response Login type : " + OutsideText::Of(reply->_class.value_or("null")));
        return;
      }
    }
    // The request's own callback runs in here, before any listener hears of the reply.
    auto request = ReceiveResponse(reply);
    for (Listener* listener : ListenersCopy()) {
      Guarded("listener", [&] {
        if (login) {
          listener->OnResponseLogin(request, loginReply);
        } else {
          listener->OnResponseMessage(request, reply);
        }
      });
    }
  } catch (const std::exception&) {
    // The error's text can quote the payload, and payloads carry secrets.
    Log::Warning(std::string(invalid) + " - dropped a reply that could not be decoded (" +
                 std::to_string(text.size()) + " bytes)");
  }
}

void GameSocketIOClient::UpdateServerTimeDifference(const model::ResponseMessage& reply) {
  ServerClockOffset::Update(serverTimeDifferenceInMilliseconds_, reply);
}

// The clock offset is updated first, even for replies without an id or a waiting request, so the
// reply callback already sees the new value. Null means that nobody was waiting, for example
// because the time-out came first.
model::Ref<model::RequestMessage> GameSocketIOClient::ReceiveResponse(const model::Ref<model::ResponseMessage>& reply) {
  UpdateServerTimeDifference(*reply);
  if (!reply->requestID) return nullptr;
  auto pending = RemovePendingRequest(*reply->requestID);
  if (!pending) return nullptr;
  StopTimer(pending->timer);
  if (pending->responseHandler) Guarded("reply callback", [&] { pending->responseHandler(reply); });
  return pending->requestMessage;
}

}  // namespace net
