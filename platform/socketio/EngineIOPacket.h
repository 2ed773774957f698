#pragma once
// One Engine.IO (revision 3) packet as carried in a websocket message: its type, the
// first character, then its body. Open carries the handshake, Message a Socket.IO
// packet; Upgrade and Noop belong to polling.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class EngineIOPacketType : char {
  Open = '0',
  Close = '1',
  Ping = '2',
  Pong = '3',
  Message = '4',
  Upgrade = '5',
  Noop = '6',
};

struct EngineIOPacket {
  EngineIOPacketType type = EngineIOPacketType::Noop;
  std::string_view body;  // a view into the parsed text

  // nullopt for an empty text or an unknown type.
  static std::optional<EngineIOPacket> Parse(std::string_view text);
  static std::string Encode(EngineIOPacketType type, std::string_view body = {});
};

}  // namespace platform
