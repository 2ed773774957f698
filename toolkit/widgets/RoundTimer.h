#pragma once
// RoundTimer: a turn countdown shown as "mm:ss" on the label of its own object. It
// ticks once at the start and then every second of scaled time, down to 00:00, and
// pops its scale on each of the last four counts. The count only runs while its
// object is active.
#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/ui/Label.h"
#include "toolkit/ChildDict.h"

namespace toolkit {

class RoundTimer : public ChildDict {
 public:
  static constexpr int kWarnBelow = 3;  // counts at or below pop
  static constexpr float kTickPopScale = 1.1f;
  static constexpr float kTickPopSeconds = 0.2f;
  static constexpr float kSetPopScale = 1.5f;
  static constexpr float kSetPopSeconds = 0.2f;

  void OnCreate() override;

  void StartTimer(int duration_in_s);
  void StopTimer();
  void SetVisible(bool visible) { gameObject().SetActive(visible); }
  int GetRemainingSeconds() const { return RemainingSeconds; }
  // The label shows the new count at the next tick.
  void SetRemainingSeconds(int newtime);

  // 7 min 5 s as "07:05"; hours are not shown.
  static std::string Format(int seconds);

  platform::Ref<platform::Label> Label;
  platform::RoutineId CurrentActiveTimer = 0;
  std::int32_t RemainingSeconds = 0;

 private:
  platform::Routine Countdown();
};

}  // namespace toolkit
