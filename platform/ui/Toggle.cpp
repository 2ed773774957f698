/*
 * Keeps an on/off state, its mark and an optional group in step. Enabling and disabling join and
 * leave the group, and Set lets the group overrule a switch-off before the mark and listeners are
 * updated.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->Unregister(*this);
  group_ = group;
  if (group != nullptr && isActiveAndEnabled()) group->Register(*this);
}

bool Toggle::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Toggle::OnPointer(const PointerEventData& data) {
  if (data.type != PointerEventType::PointerClick || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  if (ToggleGroup* group = group_.get()) group->Register(*this);
}

void Toggle::OnDisable() {
  if (ToggleGroup* group = group_.get()) group->Unregister(*this);
}

void Toggle::OnDestroy() { OnDisable(); }

void Toggle::Set(bool on, bool notify) {
  const bool before = isOn_;
  isOn_ = on;
  ToggleGroup* group = group_.get();
  if (group != nullptr && group->isActiveAndEnabled() && isActiveAndEnabled()) {
    // isOn_ already holds the requested state, so the group's count sees it. Switching off the
    // only toggle on finds none left and, unless allowSwitchOff, puts it back to true; it then
    // equals `before` and no event is raised.
    if (isOn_ || (!group->AnyTogglesOn() && !group->allowSwitchOff)) {
      isOn_ = true;
      group->NotifyToggleOn(*this, notify);
    }
  }
  ShowMark();
  if (isOn_ != before && notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowMark() {
  if (Graphic* mark = graphic.get()) mark->SetEnabled(isOn_);
}

}  // namespace platform
