/*
 * Runs a turn countdown as a routine that writes the label, lowers the count and waits a second.
 * CurrentActiveTimer holds the routine's id, and 0 means that none has been started or the last
 * one ran out.
 */
#include "toolkit/widgets/RoundTimer.h"

#include <cstdio>

#include "toolkit/TweenPresets.h"

namespace toolkit {

void RoundTimer::OnCreate() {
  ChildDict::OnCreate();
  Label = GetComponent<platform::Label>();
}

void RoundTimer::StartTimer(int duration_in_s) {
  // Without this, two countdowns would lower the same RemainingSeconds.
  if (CurrentActiveTimer != 0) StopRoutine(CurrentActiveTimer);
  RemainingSeconds = duration_in_s;
  CurrentActiveTimer = StartRoutine(Countdown());
  // A count below zero ends inside the start.
  if (!IsRoutineRunning(CurrentActiveTimer)) CurrentActiveTimer = 0;
}

void RoundTimer::StopTimer() {
  if (CurrentActiveTimer != 0) StopRoutine(CurrentActiveTimer);
}

void RoundTimer::SetRemainingSeconds(int newtime) {
  RemainingSeconds = newtime;
  TweenPresets::PopScale(transform(), kSetPopScale, kSetPopSeconds, kSetPopSeconds);
}

std::string RoundTimer::Format(int seconds) {
  char text[16];
  // Minutes wrap at the hour: 3725 s is 62 min 5 s and reads "02:05".
  std::snprintf(text, sizeof text, "%02d:%02d", (seconds / 60) % 60, seconds % 60);
  return text;
}

platform::Routine RoundTimer::Countdown() {
  while (RemainingSeconds >= 0) {
    if (platform::Label* label = Label.get()) label->SetText(Format(RemainingSeconds));
    if (RemainingSeconds <= kWarnBelow) TweenPresets::PopScale(transform(), kTickPopScale, kTickPopSeconds, kTickPopSeconds);
    // Lowered before the wait, so a value set during the wait is shown unchanged at the next tick.
    --RemainingSeconds;
    co_await platform::WaitForSeconds{1.0f};
  }
  CurrentActiveTimer = 0;
}

}  // namespace toolkit
