#pragma once
// The parts of a Socket.IO endpoint ("ws://host:port", "wss://host", "https://host:443/").
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct SocketIOUrl {
  bool tls = false;
  std::string host;  // without brackets for IPv6 literals
  std::string port;
  std::string path = "/socket.io/";  // the Engine.IO path

  // The request target of the websocket upgrade.
  std::string Target() const;
  // The host is this machine: "localhost", or an address of 127.0.0.0/8 or ::1.
  // Only there may the connection go without TLS.
  bool OnLoopback() const;

  // Accepts ws, wss, http and https with an empty or "/" path (the default namespace);
  // nullopt for anything else.
  static std::optional<SocketIOUrl> Parse(std::string_view url);
};

}  // namespace platform
