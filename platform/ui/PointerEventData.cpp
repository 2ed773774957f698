/*
 * Converts pointer event types to names and back by scanning one shared table, so the two
 * directions agree.
 */
#include "platform/ui/PointerEventData.h"

#include <array>
#include <utility>

namespace platform {

namespace {

// A new enumerator needs an entry here and a larger array size; without one its name is "?" and it
// cannot be looked up.
constexpr std::array<std::pair<PointerEventType, std::string_view>, 9> kNames{{
    {PointerEventType::PointerEnter, "PointerEnter"},
    {PointerEventType::PointerExit, "PointerExit"},
    {PointerEventType::PointerDown, "PointerDown"},
    {PointerEventType::PointerUp, "PointerUp"},
    {PointerEventType::PointerClick, "PointerClick"},
    {PointerEventType::BeginDrag, "BeginDrag"},
    {PointerEventType::Drag, "Drag"},
    {PointerEventType::EndDrag, "EndDrag"},
    {PointerEventType::Scroll, "Scroll"},
}};

}  // namespace

std::string_view PointerEventTypeName(PointerEventType type) {
  for (const auto& [t, name] : kNames) {
    if (t == type) return name;
  }
  return "?";
}

// The match is exact, including case: "drag" gives no type, and neither does "?".
std::optional<PointerEventType> PointerEventTypeFromName(std::string_view name) {
  for (const auto& [t, n] : kNames) {
    if (n == name) return t;
  }
  return std::nullopt;
}

}  // namespace platform
