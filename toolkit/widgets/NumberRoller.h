#pragma once
// NumberRoller: a number label that rolls towards its target by RollSpeed every
// fixed step, written with NumberFormat; the label is only rewritten while rolling.
// Arriving past the target shows the target exactly and notifies the subscribers.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Label.h"

namespace toolkit {

class NumberRoller : public platform::Component {
 public:
  using Notification = std::function<void()>;
  static constexpr float kPopScale = 1.1f;
  static constexpr float kPopSeconds = 0.1f;

  void OnCreate() override;
  void OnFixedUpdate() override;
  void OnDestroy() override { Callback.clear(); }

  // animate: pops the label and lets the fixed steps roll; else shows it at once.
  void SetValue(float value, bool animate);
  void AddValue(float value) { SetValue(DesiredNumber + value, true); }
  float GetValue() const { return DesiredNumber; }
  void SetRollSpeed(float speed) { RollSpeed = speed; }
  // Covers the present gap in that many seconds; call it after setting the target.
  void SetRollDuration(float time_in_secs);
  void SubscribeToChangedEvent(Notification notification) { Callback.push_back(std::move(notification)); }

  platform::Ref<platform::Label> Label;
  std::string NumberFormat = "N0";
  float RollSpeed = 1.0f;
  float CurrentNumber = 0.0f;
  float DesiredNumber = 0.0f;
  std::vector<Notification> Callback;

 private:
  void TakeOwnLabel();
  void Write();
  void Arrive();
};

}  // namespace toolkit
