/*
 * Lays children out one after another on the main axis and aligns or stretches each on the other.
 * Measure adds sizes up along the main axis and takes the largest across it. Place first settles
 * every child's size, since the shares depend on the totals, and then walks a cursor from the left
 * or top padding to position them.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// Picking the axis by index lets one body serve rows and columns; this overload is the one that
// can be assigned through.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

Vector2 HorizontalOrVerticalLayoutGroup::Measure(bool minimum) const {
  const int along = vertical_ ? 1 : 0;
  const int across = 1 - along;
  Vector2 size{};
  const std::vector<RectTransform*> children = LayoutChildren();
  for (const RectTransform* child : children) {
    const Vector2 wanted = minimum ? LayoutRebuilder::MinSize(*child) : LayoutRebuilder::PreferredSize(*child);
    At(size, along) += At(wanted, along);
    At(size, across) = std::max(At(size, across), At(wanted, across));
  }
  if (!children.empty()) At(size, along) += spacing * static_cast<float>(children.size() - 1);
  return {size.x + padding.horizontal(), size.y + padding.vertical()};
}

void HorizontalOrVerticalLayoutGroup::Place(Vector2 size) {
  const int along = vertical_ ? 1 : 0;
  const int across = 1 - along;
  const bool control[2] = {childControlWidth, childControlHeight};
  const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
  const Vector2 inner{size.x - padding.horizontal(), size.y - padding.vertical()};
  const std::vector<RectTransform*> children = LayoutChildren();
  if (children.empty()) return;

  // Sizes along the row: preferred, then the free space shared by flexible weights
  // (every child weighs 1 when the group forces expansion).
  std::vector<Vector2> sizes;
  float used = spacing * static_cast<float>(children.size() - 1);
  float weights = 0.0f;
  for (const RectTransform* child : children) {
    const Vector2 current = LayoutRebuilder::CurrentSize(child->gameObject());
    const Vector2 preferred = LayoutRebuilder::PreferredSize(*child);
    Vector2 s{control[0] ? preferred.x : current.x, control[1] ? preferred.y : current.y};
    used += At(s, along);
    // Children weigh nothing when the group does not control the main axis, as their sizes may not
    // change.
    weights += control[along] ? std::max(LayoutRebuilder::Flexible(*child, along), expand[along] ? 1.0f : 0.0f) : 0.0f;
    sizes.push_back(s);
  }
  // Clamped at zero, so children that need more than the inner size keep their sizes and run past
  // the end instead of shrinking.
  const float free = std::max(0.0f, At(inner, along) - used);
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (weights > 0.0f && control[along]) {
      // The same formula as in the sum above, or the shares would not add up to the free space.
      // Two force-expanded children of 100 and 50 with spacing 10 in 300 leave 140 free, so each
      // gains 70: 170 + 10 + 120 = 300.
      const float weight = std::max(LayoutRebuilder::Flexible(*children[i], along), expand[along] ? 1.0f : 0.0f);
      At(sizes[i], along) += free * weight / weights;
    }
    if (control[across] && (expand[across] || LayoutRebuilder::Flexible(*children[i], across) > 0.0f)) {
      At(sizes[i], across) = At(inner, across);
    } else if (control[across]) {
      // A controlled child that does not stretch is still cut to the inner size across the row.
      At(sizes[i], across) = std::min(At(sizes[i], across), At(inner, across));
    }
  }

  // Free space is either already inside the children or moves the whole row by the alignment, not
  // both.
  const float leftOver = weights > 0.0f && control[along] ? 0.0f : free;
  float cursor = (along == 0 ? padding.left : padding.top) + leftOver * AlignmentFraction(along);
  for (std::size_t i = 0; i < children.size(); ++i) {
    Vector2 topLeft{};
    At(topLeft, along) = cursor;
    // Taken per child, so children of different sizes each align on their own; it is negative for
    // an uncontrolled child larger than the inner size.
    const float room = At(inner, across) - At(sizes[i], across);
    At(topLeft, across) = (across == 0 ? padding.left : padding.top) + room * AlignmentFraction(across);
    SetChildRect(*children[i], topLeft, sizes[i]);
    cursor += At(sizes[i], along) + spacing;
  }
}

}  // namespace platform
