/*
 * Sets the object's rectangle size on the axes that fit, and on update starts a rebuild only where
 * the rebuilder calls this object topmost.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void ContentSizeFitter::Fit() {
  auto* rect = GetComponent<RectTransform>();
  if (rect == nullptr) return;
  const FitMode modes[2] = {horizontalFit, verticalFit};
  for (int axis = 0; axis < 2; ++axis) {
    if (modes[axis] == FitMode::Unconstrained) continue;
    // Measured inside the loop, so the vertical size is taken with the new width already set.
    const Vector2 wanted =
        modes[axis] == FitMode::MinSize ? LayoutRebuilder::MinSize(*rect) : LayoutRebuilder::PreferredSize(*rect);
    LayoutRebuilder::SetSize(*rect, axis, axis == 0 ? wanted.x : wanted.y);
  }
}

void ContentSizeFitter::OnUpdate() {
  if (LayoutRebuilder::IsTopmost(gameObject())) LayoutRebuilder::Rebuild(gameObject());
}

}  // namespace platform
