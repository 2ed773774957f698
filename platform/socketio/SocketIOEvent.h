#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// An event's name and its first argument when that is a string (or absent).
struct SocketIOEvent {
  std::string name;
  std::optional<std::string> arg;

  // nullopt unless the data is an array led by a string name whose second element,
  // if any, is a string.
  static std::optional<SocketIOEvent> FromData(std::string_view json);
};

}  // namespace platform
