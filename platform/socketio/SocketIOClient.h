#pragma once
// A Socket.IO client for servers of Socket.IO 2 (Engine.IO revision 3), on the
// websocket transport only, default namespace only, events with one string argument.
//
// The client owns one thread. Every handler runs there, one at a time, in the order
// the events happen. Events: "connect", "connect_error" (error text),
// "connect_timeout" (the time-out in ms), "disconnect" (the reason: "io server
// disconnect", "io client disconnect", "transport close", "ping timeout"),
// "reconnect_attempt" (attempt number), "reconnect" (attempt number),
// "reconnect_error", "reconnect_failed", "ping", "pong" (round trip in ms), "error"
// (an error packet of the server), and every event the server emits.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Status.h"
#include "platform/socketio/SocketIOOptions.h"

namespace platform {

// The connection manager's state.
enum class SocketIOReadyState : std::uint8_t { Opening, Open, Closed };

std::string_view SocketIOReadyStateName(SocketIOReadyState state);  // "OPENING", "OPEN", "CLOSED"

class SocketIOClient {
 public:
  using Handler = std::function<void(const std::string& arg)>;
  // Builds an event's argument when it goes out, for the session id it goes out on:
  // what is signed for a session must not wait in the queue across a reconnection.
  // No value: nothing is sent (the drop handler is told).
  using ArgBuilder = std::function<std::optional<std::string>(const std::string& sessionId)>;
  // Told on the client's thread when an event that Emit took is not sent after all.
  using DropHandler = std::function<void()>;

  explicit SocketIOClient(std::string url, SocketIOOptions options = {});
  ~SocketIOClient();
  SocketIOClient(const SocketIOClient&) = delete;
  SocketIOClient& operator=(const SocketIOClient&) = delete;

  // One handler per event name; a later one replaces it. Safe from any thread.
  void On(const std::string& event, Handler handler);
  // After it returns no handler runs any more (unless called from inside one, which
  // then finishes).
  void OffAll();

  // Starts connecting when closed; nothing otherwise. Fails when the URL is not a
  // Socket.IO endpoint or the trust store cannot be loaded.
  Status Connect();
  // Leaves the namespace, closes the connection and stops reconnecting.
  void Disconnect();

  // Queues the event; sent at once when the namespace is connected, else on connect.
  // False when the client is not connecting, connected or reconnecting, or the
  // packet is too large.
  bool Emit(const std::string& event, const std::string& arg);
  // As above, with the argument built when the event goes out. An event refused then
  // (too large, not built) or still queued when the session ends for good goes to
  // `dropped`.
  bool Emit(const std::string& event, ArgBuilder build, DropHandler dropped);

  // The Engine.IO session id while the connection is open.
  std::optional<std::string> Id() const;
  SocketIOReadyState ReadyState() const;

 private:
  class Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace platform
