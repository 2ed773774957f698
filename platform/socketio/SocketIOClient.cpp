/*
 * Runs a Socket.IO client on an event loop thread of its own. Public calls check their input on
 * the caller's thread and hand the work to io_, where the transport, timers, buffer and session
 * flags are used without locks. A session goes from Open through the Engine.IO open packet to the
 * namespace's connect packet, and only then do events flow; earlier ones wait in buffer_. A lost
 * or failed session passes through EnterClosed and then Reconnect, while a final close stops
 * retries and drops what is buffered.
 */
#include "platform/socketio/SocketIOClient.h"

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <deque>
#include <mutex>
#include <random>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/core/OutsideText.h"
#include "platform/socketio/EngineIOHandshake.h"
#include "platform/socketio/EngineIOPacket.h"
#include "platform/socketio/ReconnectBackoff.h"
#include "platform/socketio/SocketIOEvent.h"
#include "platform/socketio/SocketIOPacket.h"
#include "platform/socketio/SocketIOUrl.h"
#include "platform/socketio/WebSocketTransport.h"

namespace platform {

namespace asio = boost::asio;

std::string_view SocketIOReadyStateName(SocketIOReadyState state) {
  switch (state) {
    case SocketIOReadyState::Opening:
      return "OPENING";
    case SocketIOReadyState::Open:
      return "OPEN";
    case SocketIOReadyState::Closed:
      return "CLOSED";
  }
  // A value outside the enumerators reads as closed.
  return "CLOSED";
}

namespace {

// Names the library emits itself; a server event under one of them would pose as a
// connection change.
bool IsReservedEvent(const std::string& name) {
  static const std::unordered_set<std::string> reserved = {
      "connect",   "connect_error",     "connect_timeout", "connecting",      "disconnect", "error",
      "reconnect", "reconnect_attempt", "reconnect_error", "reconnect_failed", "reconnecting", "ping",
      "pong",      "newListener",       "removeListener"};
  return reserved.count(name) != 0;
}

// Puts the Engine.IO message type '4' in front of the Socket.IO event. Size limits are checked
// against this whole packet, not the bare argument.
std::string Encode(const std::string& event, const std::string& arg) {
  return EngineIOPacket::Encode(EngineIOPacketType::Message, SocketIOPacket::EncodeEvent(event, arg));
}

void LogRefused(std::size_t bytes) {
  Log::Warning("SocketIO: refused to send an event of " + std::to_string(bytes) + " bytes");
}

void LogDropped(std::string_view what, std::size_t bytes) {
  // Never the content: replies carry player secrets.
  Log::Warning("SocketIO: dropped " + std::string(what) + " from the server (" + std::to_string(bytes) + " bytes)");
}

}  // namespace

// Shared between the client object and the loop thread, so it outlives a client destroyed inside
// one of its own handlers.
class SocketIOClient::Impl : public std::enable_shared_from_this<Impl> {
 public:
  Impl(std::string url, SocketIOOptions options)
      : work_(io_.get_executor()),
        urlText_(std::move(url)),
        options_(std::move(options)),
        connectTimer_(io_),
        reconnectTimer_(io_),
        pingTimer_(io_),
        pongTimer_(io_),
        backoff_(options_.reconnectionDelay, options_.reconnectionDelayMax, options_.randomizationFactor,
                 std::random_device{}()) {}

  // Separate from the constructor because shared_from_this works only once a shared_ptr owns the
  // object.
  void StartThread() {
    thread_ = std::thread([self = shared_from_this()] {
      try {
        self->io_.run();
      } catch (const std::exception& e) {
        Log::Error(std::string("SocketIO: event loop stopped: ") + e.what());
      }
    });
  }

  void Shutdown() {
    handlersMutex_.lock();
    handlers_.clear();
    // Released before the join below: the loop thread may be waiting for this mutex in Fire, and
    // holding it would leave both stuck.
    handlersMutex_.unlock();
    active_ = false;
    if (std::this_thread::get_id() == thread_.get_id()) {
      // Destroyed from one of its own handlers: the thread ends when that returns.
      CloseAll();
      // A thread cannot join itself, so the loop is told to stop and the thread detached. The
      // detach must come before the thread's own reference goes, since destroying a joinable
      // std::thread ends the process.
      io_.stop();
      thread_.detach();
      return;
    }
    // The close is posted because the transport and timers belong to the loop thread. The bare
    // this holds, as the join keeps the caller here until the loop has ended.
    asio::post(io_, [this] {
      CloseAll();
      io_.stop();
    });
    work_.reset();
    if (thread_.joinable()) thread_.join();
  }

  void On(const std::string& event, Handler handler) {
    std::lock_guard lock(handlersMutex_);
    handlers_[event] = std::move(handler);
  }

  void OffAll() {
    std::lock_guard lock(handlersMutex_);
    handlers_.clear();
  }

  // Checks the address and prepares TLS at once, then leaves the connecting to the loop. Ok means
  // only that the attempt was accepted; its outcome arrives as "connect" or "connect_error". The
  // parsed URL and TLS context are kept for later calls.
  Status Connect() {
    std::lock_guard lock(setupMutex_);
    if (!url_) {
      url_ = SocketIOUrl::Parse(urlText_);
      if (!url_) return Status::Error("ERR_INVALID_PARAMS", "not a Socket.IO endpoint: " + urlText_);
    }
    // What goes over the connection (device id, login tokens) must not cross a
    // network in the clear.
    if (!url_->tls && !url_->OnLoopback()) {
      return Status::Error("ERR_INSECURE", "plain ws:// is refused for a host that is not on loopback; use wss://");
    }
    if (url_->tls && !tls_) {
      auto context = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
      boost::system::error_code ec;
      context->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                               asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                               asio::ssl::context::no_tlsv1_1,
                           ec);
      context->set_default_verify_paths(ec);
      if (ec) return Status::Error("ERR_TLS", "cannot load the system trust store: " + ec.message());
      // The extra CA is added to the system roots and does not replace them.
      if (!options_.extraCaFile.empty()) {
        context->load_verify_file(options_.extraCaFile, ec);
        if (ec) return Status::Error("ERR_TLS", "cannot load the CA file " + options_.extraCaFile + ": " + ec.message());
      }
      // Makes the handshake fail when the server's certificate does not chain to one of the loaded
      // roots.
      context->set_verify_mode(asio::ssl::verify_peer);
      // Stored only once complete, so after a failure above the next Connect builds the context
      // afresh.
      tls_ = std::move(context);
    }
    // Set before the dispatch because DoConnect gives up when it is false. Emit also accepts
    // events from here on, and they wait in the buffer.
    active_ = true;
    asio::dispatch(io_, [this] { DoConnect(); });
    return Status::Ok();
  }

  void Disconnect() {
    // Takes effect at once: Emit starts refusing, and a DoConnect still in the queue does nothing.
    active_ = false;
    // From a handler this runs immediately, ahead of events that Emit has queued; those then find
    // the client inactive and are dropped.
    asio::dispatch(io_, [this] { DoDisconnect(); });
  }

  bool Emit(const std::string& event, const std::string& arg) {
    if (!active_) return false;
    // The fixed argument is already known, so an oversized event is refused here and the caller
    // gets false. The builder overload can check only when it sends.
    const std::size_t size = Encode(event, arg).size();
    if (size > options_.maxMessageBytes) {
      LogRefused(size);
      return false;
    }
    return Emit(event, [arg](const std::string&) -> std::optional<std::string> { return arg; }, {});
  }

  // True means the event was taken, not that it was sent; a later failure is reported through
  // dropped. When this returns false, dropped is not called.
  bool Emit(const std::string& event, ArgBuilder build, DropHandler dropped) {
    if (!active_ || !build) return false;
    // Posted even from the loop thread, so Emit returns before the builder runs and events keep
    // the order of their calls.
    asio::post(io_, [this, out = Outgoing{event, std::move(build), std::move(dropped)}]() mutable {
      DoEmit(std::move(out));
    });
    return true;
  }

  // Returns a copy under the lock, since the loop thread may replace the id at any moment. It is
  // set by the open packet, before "connect" fires, and empty again after a close.
  std::optional<std::string> Id() const {
    std::lock_guard lock(idMutex_);
    return id_;
  }

  // Open begins with the Engine.IO open packet, so it can be reported shortly before "connect"
  // fires.
  SocketIOReadyState ReadyState() const { return state_.load(); }

 private:
  // ---- everything below runs on the client's thread ----
  // Handlers capture `this` bare: they run only on that thread, which holds the Impl,
  // and those that never ran die with io_, inside the Impl.

  void Fire(const std::string& event, const std::string& arg) {
    // Held while the handler runs, so On or OffAll on another thread waits for it to return; once
    // OffAll is back, no old handler is still running there. A handler must therefore not wait for
    // a thread that is making such a call.
    std::lock_guard lock(handlersMutex_);
    auto it = handlers_.find(event);
    if (it == handlers_.end()) return;
    // A copy: the handler may replace or clear the handlers while it runs.
    Handler handler = it->second;
    // An exception that escaped from here would leave io_.run() and end the loop, and with it the
    // whole client.
    try {
      handler(arg);
    } catch (const std::exception& e) {
      Log::Error("SocketIO: handler of \"" + OutsideText::Of(event) + "\" failed: " + OutsideText::Of(e.what()));
    } catch (...) {
      Log::Error("SocketIO: handler of \"" + OutsideText::Of(event) + "\" failed");
    }
  }

  void SetId(std::optional<std::string> id) {
    std::lock_guard lock(idMutex_);
    id_ = std::move(id);
  }

  void DoConnect() {
    // Connecting while a session is opening, open or waiting to retry changes nothing.
    if (state_ != SocketIOReadyState::Closed || reconnecting_ || !active_) return;
    skipReconnect_ = false;
    attempts_ = 0;
    Open();
  }

  void Open() {
    // Also raises generation_. If it was 4, this makes it 5 and the new transport gets 6, so
    // callbacks made for 4 no longer match.
    CloseTransport(false);
    state_ = SocketIOReadyState::Opening;
    handshakeDone_ = false;
    std::uint64_t generation = ++generation_;
    WebSocketTransport::Callbacks callbacks;
    callbacks.onMessage = [this, generation](std::string&& text) {
      if (generation == generation_) OnMessage(std::move(text));
    };
    callbacks.onClosed = [this, generation](const std::string& error, bool wasOpen) {
      if (generation != generation_) return;
      transport_.reset();
      if (state_ == SocketIOReadyState::Opening) {
        // A websocket that opened and then closed before the open packet counts as "transport
        // close"; one that did not open passes on its own error.
        OnOpenFailed(wasOpen ? "transport close" : error);
      } else {
        OnConnectionLost("transport close");
      }
    };
    transport_ = WebSocketTransport::Make(io_, url_->tls ? tls_.get() : nullptr, *url_, options_.maxMessageBytes,
                                          std::move(callbacks));
    // The time-out covers the whole way to the namespace's connect packet: a server
    // that opens the session and never lets the client in must not keep it waiting.
    connectTimer_.expires_after(options_.connectTimeout);
    connectTimer_.async_wait([this, generation](boost::system::error_code ec) {
      // Cancelling a timer cannot recall a handler that is already queued, so the generation and
      // state are checked as well as ec.
      if (ec || generation != generation_ || state_ == SocketIOReadyState::Closed || namespaceConnected_) return;
      OnConnectTimeout();
    });
    transport_->Start();
  }

  void CloseTransport(bool graceful) {
    if (transport_) {
      transport_->Close(graceful);
      transport_.reset();
    }
    // Raised even without a transport. A close made here thus does not come back through onClosed
    // as a lost connection.
    ++generation_;
  }

  // Leaves reconnectTimer_ alone; only a final close cancels that one.
  void StopTimers() {
    connectTimer_.cancel();
    pingTimer_.cancel();
    pongTimer_.cancel();
    pingOutstanding_ = false;
  }

  void OnConnectTimeout() {
    // Closed before the event fires, so a handler already finds the old transport gone.
    CloseTransport(false);
    Fire("connect_timeout", std::to_string(options_.connectTimeout.count()));
    OnOpenFailed("timeout");
  }

  // The one way into the closed state. `final`: no reconnection follows (the client or
  // the server ended the session), so the events still waiting to be sent go too.
  void EnterClosed(bool graceful, bool final) {
    if (final) {
      skipReconnect_ = true;
      active_ = false;
      reconnecting_ = false;
      reconnectTimer_.cancel();
      std::deque<Outgoing> unsent;
      // Swapped out first because a drop handler may call back into the client: a nested close
      // then finds an empty buffer and drops nothing twice. After a close that is not final the
      // buffer stays, to be sent on the next session.
      unsent.swap(buffer_);
      for (Outgoing& out : unsent) Drop(out);
    }
    StopTimers();
    CloseTransport(graceful);
    state_ = SocketIOReadyState::Closed;
    namespaceConnected_ = false;
    SetId(std::nullopt);
  }

  // A failed first open goes straight to Reconnect; a failed retry also fires "reconnect_error".
  // If a "connect_error" handler disconnected during a retry, reconnecting_ is false and attempts_
  // is not 0, so neither branch runs.
  void OnOpenFailed(const std::string& error) {
    EnterClosed(false, false);
    Fire("connect_error", error);
    if (reconnecting_) {
      reconnecting_ = false;
      Fire("reconnect_error", error);
      Reconnect();
    } else if (attempts_ == 0) {
      Reconnect();
    }
  }

  // Fires "disconnect" only for a session that had fired "connect"; one that ended earlier is
  // reported as a failed open.
  void OnConnectionLost(const std::string& reason) {
    if (state_ == SocketIOReadyState::Opening) return OnOpenFailed(reason);
    if (state_ != SocketIOReadyState::Open) return;
    if (!namespaceConnected_) return OnOpenFailed(reason);  // never let in: still a failed open
    EnterClosed(false, false);
    // A session that worked starts the count and the delays over.
    attempts_ = 0;
    Fire("disconnect", reason);
    Reconnect();
  }

  void Reconnect() {
    if (skipReconnect_ || !options_.reconnection || !active_) {
      // No retry will follow, so Emit must stop taking events.
      active_ = false;
      return;
    }
    if (reconnectScheduled_) return;
    // The limit counts retries, not the first open. With a limit of 3, attempts_ goes 1, 2, 3 and
    // the third failed retry brings "reconnect_failed".
    if (attempts_ >= options_.reconnectionAttempts) {
      reconnecting_ = false;
      active_ = false;
      Fire("reconnect_failed", "");
      return;
    }
    ++attempts_;
    reconnecting_ = true;
    reconnectScheduled_ = true;
    // attempts_ is already raised, so the first delay is for attempt 1. A base of 1000 ms gives
    // 1000, 2000 and 4000 ms before jitter and cap.
    reconnectTimer_.expires_after(backoff_.Delay(attempts_));
    reconnectTimer_.async_wait([this](boost::system::error_code ec) {
      // Cleared on cancellation too; otherwise no later retry could be scheduled.
      reconnectScheduled_ = false;
      if (ec || skipReconnect_) return;
      Fire("reconnect_attempt", std::to_string(attempts_));
      // Checked again because the handler just fired may have disconnected, or disconnected and
      // connected anew.
      if (skipReconnect_ || state_ != SocketIOReadyState::Closed) return;
      Open();
    });
  }

  void DoDisconnect() {
    // Remembered here because EnterClosed clears the flag.
    const bool wasConnected = namespaceConnected_;
    if (transport_ && state_ == SocketIOReadyState::Open && namespaceConnected_) {
      // Sent before the close, while there is still a transport to carry it.
      transport_->Send(EngineIOPacket::Encode(EngineIOPacketType::Message, SocketIOPacket::EncodeDisconnect()));
    }
    EnterClosed(true, true);
    if (wasConnected) Fire("disconnect", "io client disconnect");
  }

  void CloseAll() { EnterClosed(false, true); }

  // An event taken by Emit, waiting to go out.
  struct Outgoing {
    std::string event;
    // Called at sending time with the session id then current, so an event buffered across a
    // reconnection is built for the new session.
    ArgBuilder build;
    // Called when an event that Emit took is given up; may be empty.
    DropHandler dropped;
  };

  void DoEmit(Outgoing out) {
    if (state_ == SocketIOReadyState::Open && namespaceConnected_ && transport_) {
      // Events sent before the namespace connects go to the buffer instead. When that is full the
      // newest event is dropped and the older ones stay.
      Send(out);
    } else if (active_ && buffer_.size() < options_.maxBufferedPackets) {
      buffer_.push_back(std::move(out));
    } else {
      Log::Warning("SocketIO: dropped an event that could not be sent");
      Drop(out);
    }
  }

  // Builds the argument for the open session and sends it.
  void Send(Outgoing& out) {
    std::optional<std::string> arg;
    try {
      arg = out.build(Id().value_or(""));
    } catch (const std::exception& e) {
      Log::Error("SocketIO: an event of \"" + OutsideText::Of(out.event) + "\" was not built: " + OutsideText::Of(e.what()));
    }
    // A builder that returns nullopt or throws a std::exception ends here: nothing is sent and the
    // drop handler is told.
    if (!arg) return Drop(out);
    std::string packet = Encode(out.event, *arg);
    if (packet.size() > options_.maxMessageBytes) {
      LogRefused(packet.size());
      return Drop(out);
    }
    transport_->Send(std::move(packet));
  }

  static void Drop(Outgoing& out) {
    if (!out.dropped) return;
    // Nothing may escape: EnterClosed drops a whole buffer in a loop, and one failing handler must
    // not keep the others from being told.
    try {
      out.dropped();
    } catch (...) {
      Log::Error("SocketIO: the drop handler of an event failed");
    }
  }

  void OnMessage(std::string&& text) {
    if (text.empty()) return LogDropped("an empty message", 0);
    const auto packet = EngineIOPacket::Parse(text);
    if (!packet) return LogDropped("a message of unknown Engine.IO type", text.size());
    // A view into text, valid only until this call returns; whatever outlives the call must be
    // copied.
    const std::string_view body = packet->body;
    switch (packet->type) {
      case EngineIOPacketType::Open:
        return OnOpenPacket(body);
      case EngineIOPacketType::Close:
        // An Engine.IO close counts as a lost connection and may be retried, unlike a Socket.IO
        // disconnect packet, which is final.
        return OnConnectionLost("transport close");
      case EngineIOPacketType::Ping:
        if (transport_) transport_->Send(EngineIOPacket::Encode(EngineIOPacketType::Pong, body));
        return;
      case EngineIOPacketType::Pong:
        return OnPong();
      case EngineIOPacketType::Message:
        if (state_ != SocketIOReadyState::Open) return LogDropped("a message before the open packet", text.size());
        return OnSocketIOPacket(body);
      case EngineIOPacketType::Upgrade:
      case EngineIOPacketType::Noop:
        return;
    }
  }

  void OnOpenPacket(std::string_view json) {
    if (state_ != SocketIOReadyState::Opening || handshakeDone_) return LogDropped("an unexpected open packet", json.size());
    auto handshake = EngineIOHandshake::Parse(json);
    // The state stays Opening, so without a valid open packet the connect time-out ends the
    // attempt.
    if (!handshake) return LogDropped("a malformed open packet", json.size());
    handshakeDone_ = true;
    handshake_ = *handshake;
    SetId(handshake->sid);
    state_ = SocketIOReadyState::Open;
    SchedulePing();
    if (reconnecting_) {
      reconnecting_ = false;
      // Copied because the counter is reset before the handler runs. "reconnect" thus fires before
      // the "connect" of the same session, whose packet is still to come.
      int attempt = attempts_;
      attempts_ = 0;
      Fire("reconnect", std::to_string(attempt));
    }
  }

  // Arms one ping; the next is armed by OnPong, so at most one is unanswered. With the default
  // 25000 and 20000 ms, a server that goes silent right after the open packet is given up after 45
  // seconds.
  void SchedulePing() {
    std::uint64_t generation = generation_;
    pingTimer_.expires_after(handshake_.pingInterval);
    pingTimer_.async_wait([this, generation](boost::system::error_code ec) {
      if (ec || generation != generation_ || state_ != SocketIOReadyState::Open || !transport_) return;
      pingOutstanding_ = true;
      pingSentAt_ = std::chrono::steady_clock::now();
      pongTimer_.expires_after(handshake_.pingTimeout);
      pongTimer_.async_wait([this, generation](boost::system::error_code ec2) {
        if (ec2 || generation != generation_ || !pingOutstanding_) return;
        OnConnectionLost("ping timeout");
      });
      // Sent before the event fires, since a "ping" handler may disconnect and so clear
      // transport_.
      transport_->Send(EngineIOPacket::Encode(EngineIOPacketType::Ping));
      Fire("ping", "");
    });
  }

  void OnPong() {
    if (!pingOutstanding_) return;  // unasked: nothing to measure
    pingOutstanding_ = false;
    pongTimer_.cancel();
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - pingSentAt_);
    // Armed before the event, so a "pong" handler that disconnects also cancels this wait.
    SchedulePing();
    // Whole milliseconds, rounded down: a reply after 42.7 ms gives "42".
    Fire("pong", std::to_string(elapsed.count()));
  }

  void OnSocketIOPacket(std::string_view text) {
    auto packet = SocketIOPacket::Parse(text);
    if (!packet) return LogDropped("a malformed Socket.IO packet", text.size());
    if (packet->nsp != "/") return LogDropped("a packet for another namespace", text.size());
    switch (packet->type) {
      case SocketIOPacket::Type::Connect:
        if (namespaceConnected_) return LogDropped("a repeated connect packet", text.size());
        namespaceConnected_ = true;
        connectTimer_.cancel();
        // Runs after the flag is set and before "connect" fires, so waiting events go out ahead of
        // those a "connect" handler emits.
        FlushBuffer();
        return Fire("connect", "");
      case SocketIOPacket::Type::Disconnect:
        return OnServerDisconnect();
      case SocketIOPacket::Type::Event: {
        if (!namespaceConnected_) return LogDropped("an event before the namespace connected", text.size());
        auto event = SocketIOEvent::FromData(packet->data);
        if (!event) return LogDropped("a malformed event", text.size());
        if (IsReservedEvent(event->name)) return LogDropped("an event under a reserved name", text.size());
        // An event without an argument reaches the handler as an empty string.
        return Fire(event->name, event->arg.value_or(""));
      }
      case SocketIOPacket::Type::Error:
        Log::Warning("SocketIO: error packet from the server (" + std::to_string(packet->data.size()) + " bytes)");
        // The handler gets the server's text as it came; the session stays as it is.
        return Fire("error", packet->data);
      case SocketIOPacket::Type::Ack:
        return LogDropped("an acknowledgement nobody asked for", text.size());
      case SocketIOPacket::Type::BinaryEvent:
      case SocketIOPacket::Type::BinaryAck:
        return LogDropped("a binary packet", text.size());
    }
  }

  void OnServerDisconnect() {
    // The server closed the namespace: the client must not come back on its own.
    EnterClosed(true, true);
    Fire("disconnect", "io server disconnect");
  }

  void FlushBuffer() {
    while (!buffer_.empty() && transport_) {
      Outgoing out = std::move(buffer_.front());
      // Removed before sending because a drop handler called by Send may disconnect, which empties
      // buffer_ and clears transport_; the loop condition then ends the flush.
      buffer_.pop_front();
      Send(out);
    }
  }

  // Declared first, so it is built before the work guard and timers that use it and destroyed
  // after them.
  asio::io_context io_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  std::thread thread_;
  std::string urlText_;
  SocketIOOptions options_;

  std::mutex setupMutex_;  // guards url_ and tls_ while being set up on the caller's thread
  std::optional<SocketIOUrl> url_;
  std::unique_ptr<asio::ssl::context> tls_;

  // Recursive because a handler may call On or OffAll while Fire holds the lock on the same
  // thread.
  std::recursive_mutex handlersMutex_;
  std::unordered_map<std::string, Handler> handlers_;

  mutable std::mutex idMutex_;
  std::optional<std::string> id_;
  std::atomic<SocketIOReadyState> state_{SocketIOReadyState::Closed};
  std::atomic<bool> active_{false};  // connecting, connected or reconnecting: emits are taken

  std::shared_ptr<WebSocketTransport> transport_;
  std::uint64_t generation_ = 0;  // bumps with every transport, so stale callbacks are ignored
  EngineIOHandshake handshake_;
  bool handshakeDone_ = false;
  bool namespaceConnected_ = false;
  // Set by a final close and cleared only by DoConnect, so a retry already queued cannot bring the
  // session back.
  bool skipReconnect_ = false;
  // True from the scheduling of a retry until its open packet or its failure.
  bool reconnecting_ = false;
  // True only while the timer's handler is still to run; keeps two waits from overlapping.
  bool reconnectScheduled_ = false;
  bool pingOutstanding_ = false;
  int attempts_ = 0;
  std::chrono::steady_clock::time_point pingSentAt_;
  asio::steady_timer connectTimer_;
  asio::steady_timer reconnectTimer_;
  asio::steady_timer pingTimer_;
  asio::steady_timer pongTimer_;
  std::deque<Outgoing> buffer_;
  ReconnectBackoff backoff_;
};

SocketIOClient::SocketIOClient(std::string url, SocketIOOptions options)
    : impl_(std::make_shared<Impl>(std::move(url), std::move(options))) {
  impl_->StartThread();
}

// Blocks until the loop thread has ended, except when called on that thread, where it returns and
// the loop stops afterwards.
SocketIOClient::~SocketIOClient() { impl_->Shutdown(); }

void SocketIOClient::On(const std::string& event, Handler handler) { impl_->On(event, std::move(handler)); }
void SocketIOClient::OffAll() { impl_->OffAll(); }
Status SocketIOClient::Connect() { return impl_->Connect(); }
void SocketIOClient::Disconnect() { impl_->Disconnect(); }
bool SocketIOClient::Emit(const std::string& event, const std::string& arg) { return impl_->Emit(event, arg); }
bool SocketIOClient::Emit(const std::string& event, ArgBuilder build, DropHandler dropped) {
  return impl_->Emit(event, std::move(build), std::move(dropped));
}
std::optional<std::string> SocketIOClient::Id() const { return impl_->Id(); }
SocketIOReadyState SocketIOClient::ReadyState() const { return impl_->ReadyState(); }

}  // namespace platform
