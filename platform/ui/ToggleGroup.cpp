/*
 * Enforces exclusivity over a list of toggles that add and remove themselves as they are enabled
 * and disabled. Toggle::Set calls back into NotifyToggleOn, which turns the others off.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace platform {

std::vector<Toggle*> ToggleGroup::Members() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& ref : toggles_) {
    if (Toggle* toggle = ref.get()) out.push_back(toggle);
  }
  return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on = Members();
  std::erase_if(on, [](const Toggle* t) { return !t->isOn(); });
  return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allowed = allowSwitchOff;
  // Lifted for the loop, since Toggle::Set would otherwise turn the last toggle straight back on.
  allowSwitchOff = true;
  for (Toggle* toggle : Members()) toggle->Set(false, notify);
  allowSwitchOff = allowed;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  // Members returns a separate list, so listeners that make toggles join or leave do not disturb
  // this loop.
  for (Toggle* other : Members()) {
    if (other == &toggle || !other->isOn()) continue;
    // Written directly, not through Set, so the group's switch-off rule is not applied again.
    other->isOn_ = false;
    other->ShowMark();
    if (notify) other->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::EnsureValidState() {
  const std::vector<Toggle*> members = Members();
  if (!allowSwitchOff && !AnyTogglesOn() && !members.empty()) {
    members.front()->SetIsOn(true);
    return;
  }
  const std::vector<Toggle*> on = ActiveToggles();
  // With several on, the earliest to join wins.
  if (on.size() > 1) NotifyToggleOn(*on.front());
}

void ToggleGroup::Register(Toggle& toggle) {
  if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& r) { return r.get() == &toggle; })) {
    toggles_.emplace_back(&toggle);
  }
}

void ToggleGroup::Unregister(const Toggle& toggle) {
  // References to destroyed toggles are cleared out along the way.
  std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return r.get() == &toggle || r.get() == nullptr; });
}

}  // namespace platform
