// A server's websocket message through the client's parsers: the Engine.IO packet, then
// by its type the handshake of an open packet, or the Socket.IO packet of a message
// and the event it carries. The first byte picks where the input enters:
//   0: a whole websocket message;
//   1: the handshake JSON;
//   2: a Socket.IO packet;
//   3: an event's JSON array.
// nullopt is the expected answer to bad input; a crash, a hang, an exception or a
// sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/socketio/EngineIOHandshake.h"
#include "platform/socketio/EngineIOPacket.h"
#include "platform/socketio/SocketIOEvent.h"
#include "platform/socketio/SocketIOPacket.h"

namespace {

void SocketIO(std::string_view text) {
  const auto packet = platform::SocketIOPacket::Parse(text);
  if (!packet || packet->type != platform::SocketIOPacket::Type::Event) return;
  if (const auto event = platform::SocketIOEvent::FromData(packet->data)) {
    (void)platform::SocketIOPacket::EncodeEvent(event->name, event->arg.value_or(""));
  }
}

void Message(std::string_view text) {
  const auto packet = platform::EngineIOPacket::Parse(text);
  if (!packet) return;
  if (packet->type == platform::EngineIOPacketType::Open) (void)platform::EngineIOHandshake::Parse(packet->body);
  if (packet->type == platform::EngineIOPacketType::Message) SocketIO(packet->body);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      Message(input);
      break;
    case 1:
      (void)platform::EngineIOHandshake::Parse(input);
      break;
    case 2:
      SocketIO(input);
      break;
    default:
      (void)platform::SocketIOEvent::FromData(input);
      break;
  }
  return 0;
}
