/*
 * Turns anchors, pivot, anchored position and size delta into rectangles, recursing through the
 * parents to reach canvas space.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"

namespace platform {

// With the default fields in a 200 by 100 parent at the origin, both anchors meet at (100, 50),
// the size is 100 by 100, and the result starts at (50, 0).
Rect RectTransform::RectIn(const Rect& parent) const {
  const Vector2 lo{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
  const Vector2 hi{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
  const Vector2 size{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
  const Vector2 reference{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
  const Vector2 pivotAt = reference + anchoredPosition;
  return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::WorldRectOf(const GameObject& object, const Rect& canvas) {
  const Transform* parent = object.transform().parent();
  // The recursion ends at the root, which uses the canvas; each call walks the whole parent chain
  // again.
  const Rect outer = parent == nullptr ? canvas : WorldRectOf(parent->gameObject(), canvas);
  const RectTransform* own = object.GetComponent<RectTransform>();
  return own == nullptr ? outer : own->RectIn(outer);
}

}  // namespace platform
