/*
 * Answers the alpha, interaction and raycast questions through one shared climb from an object to
 * its root, where each query passes a visitor that folds in a group's setting and returns whether
 * to go on. With no enabled group on the way the answers are 1, true and true.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace platform {

namespace {

// Walks the enabled groups from `object` up, stopping after one that ignores its parents.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
  for (const Transform* node = &object.transform(); node != nullptr; node = node->parent()) {
    for (CanvasGroup* group : node->gameObject().GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      if (!visit(*group)) return;
      // Tested after the visit, so the group's own setting still counts.
      if (group->ignoreParentGroups) return;
    }
  }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1.0f;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    allowed = g.interactable;
    // Stops at the first refusal; otherwise a permissive group higher up would overwrite it.
    return allowed;
  });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    allowed = g.blocksRaycasts;
    return allowed;
  });
  return allowed;
}

}  // namespace platform
