#pragma once
// One Socket.IO (protocol 4, servers of version 2) packet, as carried in an
// Engine.IO message packet: type digit, optional namespace, optional ack id, JSON data.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct SocketIOPacket {
  enum class Type : std::uint8_t { Connect = 0, Disconnect, Event, Ack, Error, BinaryEvent, BinaryAck };

  Type type = Type::Event;
  std::string nsp = "/";
  std::optional<std::uint64_t> id;
  std::string data;  // the JSON text after the header, possibly empty

  // nullopt for a packet that does not follow the framing.
  static std::optional<SocketIOPacket> Parse(std::string_view text);

  // The text of an event with one string argument on the default namespace.
  static std::string EncodeEvent(std::string_view event, std::string_view arg);
  // The text that leaves the default namespace.
  static std::string EncodeDisconnect();
};

}  // namespace platform
