/*
 * Counts time down in fixed steps and passes the remaining fraction to the bars and the time to
 * the label. The start methods set the durations and beep count and switch the component on;
 * OnFixedUpdate does the rest and switches it off at zero.
 */
#include "toolkit/widgets/ProgressBarTimer.h"

#include "platform/core/Runtime.h"
#include "toolkit/TweenPresets.h"
#include "toolkit/util/Cleanbox.h"

namespace toolkit {

namespace {

float SecondsBetween(ProgressBarTimer::Clock::time_point from, ProgressBarTimer::Clock::time_point to) {
  return std::chrono::duration<float>(to - from).count();
}

}  // namespace

void ProgressBarTimer::StartTime(float duration_in_secs, int beepcount) {
  OverallDuration = TimeRemaining = duration_in_secs;
  WarningBeepsRemaining = beepcount;
  SetEnabled(true);
}

void ProgressBarTimer::StartTime(Clock::time_point starttime, float duration_in_secs, int beepcount) {
  StartTime(duration_in_secs, beepcount);
  // Comes after the plain start, which resets TimeRemaining. OverallDuration keeps the full
  // length: 60 s begun 10 s ago shows 50/60 of the bar.
  TimeRemaining = duration_in_secs - SecondsBetween(starttime, Clock::now());
}

void ProgressBarTimer::CountdownTo(Clock::time_point endtime, int beepcount) {
  StartTime(SecondsBetween(Clock::now(), endtime), beepcount);
}

void ProgressBarTimer::OnFixedUpdate() {
  if (TimeRemaining <= 0.0f) return;
  const float before = TimeRemaining;
  TimeRemaining -= runtime().time().fixedDeltaTime;
  if (TimeRemaining <= 0.0f) {
    // Switched off before the subscribers run, so one that calls StartTime leaves the timer
    // running. The list is copied because a subscriber may add another.
    SetEnabled(false);
    TimeRemaining = 0.0f;
    const std::vector<Notification> subscribers = Callback;
    for (const Notification& notify : subscribers) {
      if (notify) notify();
    }
  }
  const auto beep = static_cast<float>(WarningBeepsRemaining);
  // With 3 beeps left, a step from 3.01 to 2.99 beeps and lowers the count to 2, so each whole
  // second beeps once.
  if (before > beep && beep >= TimeRemaining) {
    --WarningBeepsRemaining;
    WarningBeepCalled();
  }
  if (OverallDuration == 0.0f) OverallDuration = 1.0f;
  Show();
}

void ProgressBarTimer::Show() {
  const float fraction = TimeRemaining / OverallDuration;
  if (ProgressBar* bar = ProgressBar2D.get()) bar->SetProgress(fraction);
  if (toolkit::ProgressBar3D* bar = ProgressBar3D.get()) bar->SetProgress(fraction);
  if (platform::Label* label = TimerLabel.get()) label->SetText(Cleanbox::ShortenTimeString(TimeRemaining));
}

void ProgressBarTimer::WarningBeepCalled() {
  if (platform::Label* label = TimerLabel.get()) {
    TweenPresets::PopScale(label->transform(), kBeepPopScale, kBeepPopSeconds, kBeepPopSeconds);
  }
}

}  // namespace toolkit
