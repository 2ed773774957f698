#pragma once
// ProgressBarTimer: counts a duration down on its bars and label, every fixed
// step while it is switched on, with warning beeps as the time passes each whole
// second from the beep count down to 0, and a notification when it runs out.
// It starts switched off.
#include <chrono>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Label.h"
#include "toolkit/widgets/ProgressBar.h"
#include "toolkit/widgets/ProgressBar3D.h"

namespace toolkit {

class ProgressBarTimer : public platform::Component {
 public:
  using Clock = std::chrono::system_clock;
  using Notification = std::function<void()>;
  static constexpr float kBeepPopScale = 1.5f;
  static constexpr float kBeepPopSeconds = 0.2f;

  void OnCreate() override { SetEnabled(false); }
  void OnFixedUpdate() override;
  void OnDestroy() override { Callback.clear(); }

  void StartTime(float duration_in_secs, int beepcount);
  // As above, less the time since `starttime`.
  void StartTime(Clock::time_point starttime, float duration_in_secs, int beepcount);
  void CountdownTo(Clock::time_point endtime, int beepcount);
  void PauseTime() { SetEnabled(false); }
  void SubscribeToFinished(Notification notification) { Callback.push_back(std::move(notification)); }

  float OverallDuration = 1.0f;
  float TimeRemaining = 1.0f;
  int WarningBeepsRemaining = 0;
  platform::Ref<ProgressBar> ProgressBar2D;
  platform::Ref<toolkit::ProgressBar3D> ProgressBar3D;
  platform::Ref<platform::Label> TimerLabel;
  std::vector<Notification> Callback;

 protected:
  // Pops the label.
  virtual void WarningBeepCalled();

 private:
  void Show();
};

}  // namespace toolkit
