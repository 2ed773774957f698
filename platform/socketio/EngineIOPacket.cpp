/*
 * Splits a websocket text into Engine.IO type and body, and joins them again for sending.
 */
#include "platform/socketio/EngineIOPacket.h"

namespace platform {

std::optional<EngineIOPacket> EngineIOPacket::Parse(std::string_view text) {
  // The range test relies on the types being the consecutive characters '0' to '6'.
  if (text.empty() || text[0] < static_cast<char>(EngineIOPacketType::Open) ||
      text[0] > static_cast<char>(EngineIOPacketType::Noop)) {
    return std::nullopt;
  }
  // For "2probe" the type is Ping and the body "probe". The body points into the caller's text,
  // which must outlive the packet.
  return EngineIOPacket{static_cast<EngineIOPacketType>(text[0]), text.substr(1)};
}

std::string EngineIOPacket::Encode(EngineIOPacketType type, std::string_view body) {
  std::string out(1, static_cast<char>(type));
  out.append(body);
  return out;
}

}  // namespace platform
