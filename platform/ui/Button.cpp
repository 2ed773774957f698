/*
 * Runs the click listeners for a pointer click, asking again at that moment whether the button and
 * the groups above it permit use.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::OnPointer(const PointerEventData& data) {
  if (data.type != PointerEventType::PointerClick || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace platform
