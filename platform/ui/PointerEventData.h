#pragma once
#include <string_view>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace platform {

enum class PointerEventType {
  PointerEnter,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  BeginDrag,
  Drag,
  EndDrag,
  Scroll,
};

std::string_view PointerEventTypeName(PointerEventType type);
std::optional<PointerEventType> PointerEventTypeFromName(std::string_view name);

// What a pointer handler is told: where, which event, what was hit and what handles it.
struct PointerEventData {
  PointerEventType type = PointerEventType::PointerClick;
  Vector2 position{};
  Ref<GameObject> hit;      // the topmost graphic's object
  Ref<GameObject> handler;  // the object whose component handles the event
  Vector2 pressPosition{};  // where the pointer went down (drags, up, click)
  Vector2 delta{};          // drags: movement since the last pointer event
  Vector2 scrollDelta{};    // Scroll: wheel steps, y up (away from the player)
  bool dragging = false;    // Up and Click: a drag began since the press
};

}  // namespace platform
