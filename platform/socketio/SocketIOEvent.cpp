/*
 * Turns the JSON text of an event into a name and an optional string argument, giving nullopt for
 * bad input instead of throwing.
 */
#include "platform/socketio/SocketIOEvent.h"

#include <nlohmann/json.hpp>

#include "platform/socketio/JsonNesting.h"

namespace platform {

std::optional<SocketIOEvent> SocketIOEvent::FromData(std::string_view json) {
  if (!JsonNestingWithin(json, 4)) return std::nullopt;
  auto doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_array() || doc.empty() || !doc[0].is_string()) return std::nullopt;
  SocketIOEvent out;
  out.name = doc[0].get<std::string>();
  // Elements past the second are ignored: ["a","b",3] gives name a and arg b.
  if (doc.size() > 1) {
    if (!doc[1].is_string()) return std::nullopt;
    out.arg = doc[1].get<std::string>();
  }
  return out;
}

}  // namespace platform
