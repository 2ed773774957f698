#include "platform/socketio/SocketIOPacket.h"

#include <nlohmann/json.hpp>

#include "platform/socketio/JsonNesting.h"

namespace platform {

std::optional<SocketIOPacket> SocketIOPacket::Parse(std::string_view text) {
  if (text.empty() || text[0] < '0' || text[0] > '6') return std::nullopt;
  SocketIOPacket out;
  out.type = static_cast<Type>(text[0] - '0');
  std::size_t pos = 1;
  if (out.type == Type::BinaryEvent || out.type == Type::BinaryAck) {
    // "<count>-" of attachments; we accept none of them, but keep the framing straight.
    auto dash = text.find('-', pos);
    if (dash == std::string_view::npos || dash == pos) return std::nullopt;
    for (std::size_t i = pos; i < dash; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    pos = dash + 1;
  }
  if (pos < text.size() && text[pos] == '/') {
    auto comma = text.find(',', pos);
    std::size_t end = comma == std::string_view::npos ? text.size() : comma;
    out.nsp = std::string(text.substr(pos, end - pos));
    pos = comma == std::string_view::npos ? text.size() : comma + 1;
  }
  std::size_t idStart = pos;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
  if (pos > idStart) {
    if (pos - idStart > 18) return std::nullopt;
    out.id = std::stoull(std::string(text.substr(idStart, pos - idStart)));
  }
  out.data = std::string(text.substr(pos));
  return out;
}

std::string SocketIOPacket::EncodeEvent(std::string_view event, std::string_view arg) {
  nlohmann::json array = nlohmann::json::array({std::string(event), std::string(arg)});
  // Replacement keeps a text that is not valid UTF-8 from throwing; the server would
  // reject it anyway.
  // Appended rather than "2" + dump(): g++ 12 warns falsely (-Wrestrict) on that in Release.
  std::string out = "2";
  out += array.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return out;
}

std::string SocketIOPacket::EncodeDisconnect() { return std::string(1, static_cast<char>('0' + static_cast<int>(Type::Disconnect))); }

}  // namespace platform
