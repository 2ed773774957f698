#pragma once
// Slider: a value between minValue and maxValue set by pressing or dragging along
// its track (the knob's parent, else the fill's parent, else the slider itself).
// A press on the knob keeps where it was taken, so the knob does not jump. With
// wholeNumbers the value is rounded to integers. The fill spans from the start to
// the value and the knob sits at it, through their anchors. onValueChanged hears
// every change, whether from the pointer or from SetValue.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/SlideDirection.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class Slider final : public Component, public PointerHandler, public Selectable {
 public:
  bool interactable = true;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SlideDirection direction = SlideDirection::LeftToRight;
  BasicUIEvent<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return whole_; }
  // Each keeps the value inside the new range (notifying when it moves).
  void SetMinValue(float value);
  void SetMaxValue(float value);
  void SetWholeNumbers(bool whole);

  float value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  bool IsInteractable() const override;
  bool HandlesPointer(PointerEventType type) const override;
  void OnPointer(const PointerEventData& data) override;
  bool DragsWithoutThreshold() const override { return true; }

  void OnCreate() override { Set(value_, false); }

 private:
  friend class UiControls;
  void Set(float value, bool notify);
  void ShowValue();
  Rect TrackRect() const;

  float min_ = 0.0f;
  float max_ = 1.0f;
  bool whole_ = false;
  float value_ = 0.0f;
  float grabOffset_ = 0.0f;  // fraction between the knob's centre and the press
};

}  // namespace platform
