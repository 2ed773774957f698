#pragma once
// LayoutGroup: places the active children of its object (with a rectangle, and no
// LayoutElement that ignores layout) inside its rectangle less the padding.
// Children are pinned to the group's top-left corner and placed through their
// anchored position, so a layout keeps holding under any parent size.
//
// Layouts run every frame from the topmost layout component of a hierarchy
// (LayoutRebuilder): sizes are measured bottom-up (a child's preferred size is its
// LayoutElement's, else its own group's, else its current size), then applied
// top-down (content size fitters first, then the groups' placing).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"

namespace platform {

class RectTransform;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // The size this group's children need, padding included.
  virtual Vector2 PreferredSize() const = 0;
  virtual Vector2 MinSize() const { return PreferredSize(); }
  // Places the children inside `size` (the group's own rectangle's size).
  virtual void Place(Vector2 size) = 0;

  // The children it lays out, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;

  void OnUpdate() override;

 protected:
  LayoutGroup() = default;
  // Fraction of the free space before the children: 0, 0.5 or 1 along x or y (y from the top).
  float AlignmentFraction(int axis) const;
  // Puts a child's top-left corner at `topLeft` (from the group's top-left, y down) with `size`.
  static void SetChildRect(RectTransform& child, Vector2 topLeft, Vector2 size);
};

}  // namespace platform
