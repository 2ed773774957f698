/*
 * Turns pointer positions into a value and the value back into handle anchors. OnPointer measures
 * a press or drag as a fraction of the handle's parent and hands the result to Set, which clamps
 * and stores it and places the handle before notifying. SetSize goes straight to ShowValue, so it
 * moves the anchors but leaves the value alone and raises no event.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

namespace platform {

void Scrollbar::SetSize(float size) {
  size_ = std::clamp(size, 0.0f, 1.0f);
  ShowValue();
}

bool Scrollbar::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

bool Scrollbar::HandlesPointer(PointerEventType type) const {
  return type == PointerEventType::PointerDown || type == PointerEventType::Drag;
}

void Scrollbar::OnPointer(const PointerEventData& data) {
  RectTransform* handle = handleRect.get();
  const Transform* parent = handle == nullptr ? nullptr : handle->transform().parent();
  if (!IsInteractable() || parent == nullptr) return;
  const Rect canvas = EventSystem::Of(runtime()).canvas();
  const Rect track = RectTransform::WorldRectOf(parent->gameObject(), canvas);
  const float at = slide::FractionAt(direction, track, data.position);
  // Fractions of the track: the handle's centre runs from size/2 to 1 - size/2.
  if (data.type == PointerEventType::PointerDown) {
    const Rect handleWorld = RectTransform::WorldRectOf(handle->gameObject(), canvas);
    const float centre = slide::FractionAt(direction, track, handleWorld.center());
    // Kept for the drags that follow: a press at 0.55 on a handle centred at 0.5 stores 0.05,
    // which is subtracted below so the handle does not jump.
    grabOffset_ = handleWorld.Contains(data.position) ? at - centre : 0.0f;
  }
  const float free = 1.0f - size_;
  // A handle that fills the track has nowhere to go, and the division below would be by zero.
  if (free <= 0.0f) return;
  // With size 0.2 and no offset, 0.5 gives (0.5 - 0.1) / 0.8 = 0.5, while 0.05 gives a negative
  // number that Set clamps to 0.
  SetValue((at - grabOffset_ - size_ * 0.5f) / free);
}

void Scrollbar::Set(float value, bool notify) {
  const float next = std::clamp(value, 0.0f, 1.0f);
  const bool changed = next != value_;
  value_ = next;
  ShowValue();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Scrollbar::ShowValue() {
  RectTransform* handle = handleRect.get();
  if (handle == nullptr) return;
  const float from = value_ * (1.0f - size_);
  slide::Place(direction, *handle, from, from + size_);
}

}  // namespace platform
