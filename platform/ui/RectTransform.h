#pragma once
// RectTransform: the layout rectangle of a canvas object, placed in its parent's
// rectangle (the nearest ancestor with one, else the canvas) by anchors, a pivot,
// an anchored position and a size delta. The anchors are fractions of the parent;
// the anchored position is the pivot's offset from the anchors' reference point;
// the size is the anchors' span plus sizeDelta. Pointer hit tests use these
// rectangles; the Transform's own position and scale (what tweens animate) are
// visual only.
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"

namespace platform {

class GameObject;

class RectTransform final : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100.0f, 100.0f};
  Vector2 pivot{0.5f, 0.5f};

  // This rectangle inside `parent`.
  Rect RectIn(const Rect& parent) const;
  // The rectangle of `object` in canvas space: objects without a RectTransform
  // take their parent's.
  static Rect WorldRectOf(const GameObject& object, const Rect& canvas);
};

}  // namespace platform
