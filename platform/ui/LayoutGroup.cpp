/*
 * Gives layout groups their common parts: choosing the children, starting the rebuild, and turning
 * top-left, y-down positions into anchored ones.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace platform {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* child : transform().children()) {
    GameObject& object = child->gameObject();
    if (!object.activeSelf()) continue;
    const auto* element = object.GetComponent<LayoutElement>();
    if (element != nullptr && element->ignoreLayout) continue;
    if (auto* rect = object.GetComponent<RectTransform>()) out.push_back(rect);
  }
  return out;
}

void LayoutGroup::OnUpdate() {
  // Only the topmost layout rebuilds, so nested groups do not repeat the work.
  if (LayoutRebuilder::IsTopmost(gameObject())) LayoutRebuilder::Rebuild(gameObject());
}

float LayoutGroup::AlignmentFraction(int axis) const {
  // Relies on the order of TextAnchor: MiddleRight is 5, so column 2 and row 1 give 1.0 and 0.5.
  const int index = static_cast<int>(childAlignment);
  const int column = index % 3;  // left, centre, right
  const int row = index / 3;     // upper, middle, lower
  return (axis == 0 ? column : row) * 0.5f;
}

void LayoutGroup::SetChildRect(RectTransform& child, Vector2 topLeft, Vector2 size) {
  child.anchorMin = child.anchorMax = {0.0f, 1.0f};
  child.sizeDelta = size;
  // The anchored position places the pivot, with y up: corner (10, 20), size (100, 40) and a
  // centred pivot give (60, -40).
  child.anchoredPosition = {topLeft.x + size.x * child.pivot.x, -(topLeft.y + size.y * (1.0f - child.pivot.y))};
}

}  // namespace platform
