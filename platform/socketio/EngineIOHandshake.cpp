/*
 * Turns the JSON of an Engine.IO open packet into a session id and heartbeat times, rejecting the
 * packet for a bad id but not for a bad interval.
 */
#include "platform/socketio/EngineIOHandshake.h"

#include <nlohmann/json.hpp>

#include "platform/socketio/JsonNesting.h"

namespace platform {

namespace {

// An hour is far beyond any sane heartbeat; larger values would stall detection.
constexpr long long kMaxIntervalMs = 60LL * 60 * 1000;

void ReadInterval(const nlohmann::json& doc, const char* key, std::chrono::milliseconds& out) {
  auto it = doc.find(key);
  if (it == doc.end() || !it->is_number()) return;
  double value = it->get<double>();
  // Written as a negated range so that NaN is refused too, and placed before the cast, which is
  // undefined for values out of range. A fraction is cut off: 2500.7 gives 2500 ms.
  if (!(value >= 1 && value <= static_cast<double>(kMaxIntervalMs))) return;
  out = std::chrono::milliseconds(static_cast<long long>(value));
}

}  // namespace

std::optional<EngineIOHandshake> EngineIOHandshake::Parse(std::string_view json) {
  // Must come before the parse, since it exists to bound what the parser is given.
  if (!JsonNestingWithin(json, 8)) return std::nullopt;
  // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
  auto doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  auto sid = doc.find("sid");
  if (sid == doc.end() || !sid->is_string() || sid->get_ref<const std::string&>().empty()) return std::nullopt;
  EngineIOHandshake out;
  out.sid = sid->get<std::string>();
  if (out.sid.size() > 256) return std::nullopt;
  ReadInterval(doc, "pingInterval", out.pingInterval);
  ReadInterval(doc, "pingTimeout", out.pingTimeout);
  return out;
}

}  // namespace platform
