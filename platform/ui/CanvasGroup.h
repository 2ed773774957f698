#pragma once
// CanvasGroup: settings over an object and everything under it: an alpha that
// multiplies into every graphic below, whether the controls below may be used
// (interactable), and whether the graphics below can be hit by the pointer
// (blocksRaycasts). Groups nest; a group with ignoreParentGroups starts afresh.
#include "platform/core/Component.h"

namespace platform {

class GameObject;

class CanvasGroup final : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The product of the enabled groups' alphas from `object` up.
  static float EffectiveAlpha(const GameObject& object);
  // False when an enabled group from `object` up is not interactable.
  static bool AllowsInteraction(const GameObject& object);
  // False when an enabled group from `object` up does not block raycasts.
  static bool AllowsRaycasts(const GameObject& object);

 private:
  float alpha_ = 1.0f;
};

}  // namespace platform
