#pragma once
// Toggle: an on/off control. A click flips it while it is interactable; its mark
// (a graphic) is shown only while it is on. In a ToggleGroup, turning one on turns
// the others off, and the last one on stays on unless the group allows none.
// onValueChanged hears every change of state, not the clicks that change nothing.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class ToggleGroup;

class Toggle final : public Component, public PointerHandler, public Selectable {
 public:
  bool interactable = true;
  Ref<Graphic> graphic;
  BasicUIEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* group() const { return group_.get(); }
  // Leaves the old group and joins the new one (null: none).
  void SetGroup(ToggleGroup* group);

  bool IsInteractable() const override;
  bool HandlesPointer(PointerEventType type) const override { return type == PointerEventType::PointerClick; }
  void OnPointer(const PointerEventData& data) override;

  void OnCreate() override { ShowMark(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class UiControls;
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowMark();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace platform
