#pragma once
// ToggleGroup: makes its active toggles exclusive. Unless allowSwitchOff, one of
// them is always on: at start the first one on is kept (or the first one turned
// on when none is), and the one on cannot be clicked off.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class Toggle;

class ToggleGroup final : public Component {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  // The toggles on, in the order they joined.
  std::vector<Toggle*> ActiveToggles() const;
  // Switches every toggle off (with notification), allowSwitchOff or not.
  void SetAllTogglesOff(bool notify = true);
  // Turns the others off because `toggle` went on.
  void NotifyToggleOn(Toggle& toggle, bool notify = true);
  void EnsureValidState();

  void OnStart() override { EnsureValidState(); }

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(const Toggle& toggle);
  // Joined toggles still alive.
  std::vector<Toggle*> Members() const;

  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace platform
