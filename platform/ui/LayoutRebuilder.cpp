/*
 * Fits and places a subtree of canvas objects from the top down, and answers the size questions
 * that layout asks along the way. Rebuild finishes an object's own fitting and placing before it
 * descends, so children are handled after their parent has had its say. The size queries combine a
 * child's LayoutElement, its own enabled group and its current rectangle. Nothing is cached here:
 * sizes are worked out from the transforms on each call, so the order of the steps matters.
 */
#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// A disabled group counts as no group, so callers fall through to the object's own size.
const LayoutGroup* GroupOf(const GameObject& object) {
  const auto* group = object.GetComponent<LayoutGroup>();
  return group != nullptr && group->enabled() ? group : nullptr;
}

}  // namespace

void LayoutRebuilder::Rebuild(GameObject& root) {
  if (!root.activeInHierarchy()) return;
  // Fit comes before Place because CurrentSize is read after it, so the group is handed the fitted
  // size. An inactive root ends the walk for its whole subtree.
  if (auto* fitter = root.GetComponent<ContentSizeFitter>(); fitter != nullptr && fitter->enabled()) fitter->Fit();
  if (auto* group = root.GetComponent<LayoutGroup>(); group != nullptr && group->enabled()) group->Place(CurrentSize(root));
  for (Transform* child : root.transform().children()) Rebuild(child->gameObject());
}

bool LayoutRebuilder::IsTopmost(const GameObject& object) {
  for (const Transform* node = object.transform().parent(); node != nullptr; node = node->parent()) {
    if (GroupOf(node->gameObject()) != nullptr || node->gameObject().GetComponent<ContentSizeFitter>() != nullptr) {
      return false;
    }
  }
  return true;
}

Vector2 LayoutRebuilder::CurrentSize(const GameObject& object) {
  return RectTransform::WorldRectOf(object, EventSystem::Of(object.runtime()).canvas()).size();
}

Vector2 LayoutRebuilder::PreferredSize(const RectTransform& child) {
  const GameObject& object = child.gameObject();
  const Vector2 own = GroupOf(object) != nullptr ? GroupOf(object)->PreferredSize() : CurrentSize(object);
  const auto* element = object.GetComponent<LayoutElement>();
  if (element == nullptr) return own;
  // A negative preference means unset, and each axis falls back by itself: 120 by -1 on an 80 by
  // 30 object gives 120 by 30.
  return {element->preferredWidth >= 0.0f ? element->preferredWidth : own.x,
          element->preferredHeight >= 0.0f ? element->preferredHeight : own.y};
}

Vector2 LayoutRebuilder::MinSize(const RectTransform& child) {
  const GameObject& object = child.gameObject();
  const auto* element = object.GetComponent<LayoutElement>();
  const Vector2 preferred = PreferredSize(child);
  Vector2 min = GroupOf(object) != nullptr ? GroupOf(object)->MinSize() : preferred;
  if (element != nullptr) {
    if (element->minWidth >= 0.0f) min.x = element->minWidth;
    if (element->minHeight >= 0.0f) min.y = element->minHeight;
  }
  // The minimum is capped by the preferred size: a minWidth of 200 with a preferred width of 150
  // yields 150.
  return {std::min(min.x, preferred.x), std::min(min.y, preferred.y)};
}

float LayoutRebuilder::Flexible(const RectTransform& child, int axis) {
  const auto* element = child.gameObject().GetComponent<LayoutElement>();
  if (element == nullptr) return 0.0f;
  return std::max(0.0f, axis == 0 ? element->flexibleWidth : element->flexibleHeight);
}

// Solves RectIn's size formula for sizeDelta. With anchors 0 and 1 in a parent 300 wide, the span
// is 300, so a size of 200 stores -100. A root object is measured against the canvas.
void LayoutRebuilder::SetSize(RectTransform& rect, int axis, float size) {
  const Transform* parent = rect.transform().parent();
  const Vector2 outer = parent != nullptr ? CurrentSize(parent->gameObject()) : EventSystem::Of(rect.runtime()).canvas().size();
  const float span = axis == 0 ? (rect.anchorMax.x - rect.anchorMin.x) * outer.x : (rect.anchorMax.y - rect.anchorMin.y) * outer.y;
  (axis == 0 ? rect.sizeDelta.x : rect.sizeDelta.y) = size - span;
}

}  // namespace platform
