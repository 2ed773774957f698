#pragma once
// LayoutRebuilder: runs the layout of a hierarchy (see LayoutGroup): measures
// bottom-up and applies top-down, from the topmost layout component.
#include "platform/core/Vector2.h"

namespace platform {

class GameObject;
class RectTransform;

class LayoutRebuilder {
 public:
  // Fitters and groups at `root` and below.
  static void Rebuild(GameObject& root);
  // True when no ancestor of `object` carries a layout group or a size fitter.
  static bool IsTopmost(const GameObject& object);

  // What a laid-out child asks for: its LayoutElement, else its own group, else its current size.
  static Vector2 PreferredSize(const RectTransform& child);
  static Vector2 MinSize(const RectTransform& child);
  // Its flexible share along an axis (0 when it asks for none).
  static float Flexible(const RectTransform& child, int axis);
  // Its current size in canvas units.
  static Vector2 CurrentSize(const GameObject& object);
  // Sets its size along one axis whatever its anchors.
  static void SetSize(RectTransform& rect, int axis, float size);
};

}  // namespace platform
