#pragma once
// Button: a control that runs its onClick listeners when clicked, while it and
// the canvas groups above it are interactable.
#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class Button final : public Component, public PointerHandler, public Selectable {
 public:
  bool interactable = true;
  UIEvent onClick;

  // Interactable itself, enabled, active, and allowed by the canvas groups above.
  bool IsInteractable() const override;

  bool HandlesPointer(PointerEventType type) const override { return type == PointerEventType::PointerClick; }
  void OnPointer(const PointerEventData& data) override;
};

}  // namespace platform
