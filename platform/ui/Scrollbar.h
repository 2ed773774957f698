#pragma once
// Scrollbar: a handle sliding along its track (the handle's parent). value is the
// handle's place, 0 at the start of the direction and 1 at its end; size is the
// handle's share of the track (the visible part of a scroll view's content).
// Dragging the handle moves it from where it was taken; a press beside it moves
// its centre there. onValueChanged hears changes by the pointer and by SetValue.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/SlideDirection.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class Scrollbar final : public Component, public PointerHandler, public Selectable {
 public:
  bool interactable = true;
  Ref<RectTransform> handleRect;
  SlideDirection direction = SlideDirection::LeftToRight;
  BasicUIEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float size() const { return size_; }
  void SetSize(float size);

  bool IsInteractable() const override;
  bool HandlesPointer(PointerEventType type) const override;
  void OnPointer(const PointerEventData& data) override;
  bool DragsWithoutThreshold() const override { return true; }

  void OnCreate() override { ShowValue(); }

 private:
  friend class UiControls;
  void Set(float value, bool notify);
  void ShowValue();

  float value_ = 0.0f;
  float size_ = 0.2f;
  float grabOffset_ = 0.0f;
};

}  // namespace platform
