/*
 * Moves a shown number towards a target in fixed steps. SetValue stores the target and either
 * writes it at once or leaves the gap for OnFixedUpdate to close, which rewrites the label after
 * each step.
 */
#include "toolkit/widgets/NumberRoller.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "toolkit/TweenPresets.h"
#include "toolkit/util/NumberText.h"

namespace toolkit {

void NumberRoller::OnCreate() { TakeOwnLabel(); }

void NumberRoller::TakeOwnLabel() {
  if (Label.get() == nullptr) Label = GetComponent<platform::Label>();
}

void NumberRoller::SetValue(float value, bool animate) {
  TakeOwnLabel();
  DesiredNumber = value;
  // CurrentNumber stays untouched here; its difference from DesiredNumber is what makes the fixed
  // steps roll.
  if (animate) {
    if (platform::Label* label = Label.get()) {
      TweenPresets::PopScale(label->transform(), kPopScale, kPopSeconds, kPopSeconds);
    }
    return;
  }
  CurrentNumber = value;
  Write();
}

// A gap of 100 over 2 s at a 0.02 s step gives 1 per step. The speed then stays for later targets.
void NumberRoller::SetRollDuration(float time_in_secs) {
  RollSpeed = std::fabs(DesiredNumber - CurrentNumber) * (runtime().time().fixedDeltaTime / time_in_secs);
}

void NumberRoller::OnFixedUpdate() {
  if (CurrentNumber == DesiredNumber) return;
  if (CurrentNumber < DesiredNumber) {
    CurrentNumber += RollSpeed;
    if (CurrentNumber > DesiredNumber) Arrive();
  } else {
    CurrentNumber -= RollSpeed;
    if (CurrentNumber < DesiredNumber) Arrive();
  }
  Write();
}

// Runs before the step's Write, so subscribers still see the old text on the label.
void NumberRoller::Arrive() {
  CurrentNumber = DesiredNumber;
  // A copy: a subscriber may subscribe another.
  const std::vector<Notification> subscribers = Callback;
  for (const Notification& notify : subscribers) {
    if (notify) notify();
  }
}

void NumberRoller::Write() {
  if (platform::Label* label = Label.get()) label->SetText(NumberText::Format(static_cast<double>(CurrentNumber), NumberFormat));
}

}  // namespace toolkit
