/*
 * Maps pointer positions to a value in a range and shows that value through the anchors of the
 * fill and knob. Setters and pointer input all end in Set, which limits and stores the value,
 * redraws, and only then notifies, so listeners see the finished state. Pointer input works in
 * fractions of the track and is scaled to the range by SetNormalizedValue.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

namespace platform {

void Slider::SetMinValue(float value) {
  min_ = value;
  // The stored value goes through Set again even if it still fits, because its fraction of the new
  // range, and so the anchors, may have changed.
  Set(value_, true);
}

void Slider::SetMaxValue(float value) {
  max_ = value;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  whole_ = whole;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  if (max_ == min_) return 0.0f;
  // Also works with the limits swapped: min 10, max 0 and value 8 give -2 / -10 = 0.2.
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

bool Slider::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

bool Slider::HandlesPointer(PointerEventType type) const {
  return type == PointerEventType::PointerDown || type == PointerEventType::Drag;
}

void Slider::OnPointer(const PointerEventData& data) {
  if (!IsInteractable()) return;
  const Rect canvas = EventSystem::Of(runtime()).canvas();
  const Rect track = TrackRect();
  const float at = slide::FractionAt(direction, track, data.position);
  if (data.type == PointerEventType::PointerDown) {
    // Cleared on each press so that one beside the knob does not inherit the offset of an earlier
    // grab.
    grabOffset_ = 0.0f;
    if (const RectTransform* knob = handleRect.get()) {
      const Rect knobRect = RectTransform::WorldRectOf(knob->gameObject(), canvas);
      if (knobRect.Contains(data.position)) grabOffset_ = at - slide::FractionAt(direction, track, knobRect.center());
    }
  }
  SetNormalizedValue(at - grabOffset_);
}

void Slider::Set(float value, bool notify) {
  // std::clamp needs its lower bound first, so swapped limits are sorted here.
  const float lo = std::min(min_, max_);
  const float hi = std::max(min_, max_);
  float next = std::clamp(value, lo, hi);
  if (whole_) next = std::round(next);
  const bool changed = next != value_;
  value_ = next;
  ShowValue();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::ShowValue() {
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) slide::Place(direction, *fill, 0.0f, t);
  // Both anchors sit at t, tying the knob to one point, while the fill stretches between two.
  if (RectTransform* knob = handleRect.get()) slide::Place(direction, *knob, t, t);
}

Rect Slider::TrackRect() const {
  const Rect canvas = EventSystem::Of(runtime()).canvas();
  for (const RectTransform* part : {handleRect.get(), fillRect.get()}) {
    if (part == nullptr) continue;
    if (const Transform* parent = part->transform().parent()) return RectTransform::WorldRectOf(parent->gameObject(), canvas);
  }
  return RectTransform::WorldRectOf(gameObject(), canvas);
}

}  // namespace platform
