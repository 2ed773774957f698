#pragma once
// The Engine.IO (revision 3) open packet: the session id and the heartbeat the
// client must keep.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct EngineIOHandshake {
  std::string sid;
  std::chrono::milliseconds pingInterval{25000};
  std::chrono::milliseconds pingTimeout{20000};

  // The JSON after the packet type "0". Needs a non-empty string "sid"; intervals
  // that are missing or out of range keep their defaults.
  static std::optional<EngineIOHandshake> Parse(std::string_view json);
};

}  // namespace platform
