#pragma once
// SpinLockTimer: holds for a span of scaled time, counted by a routine on an owner
// component (so the wait ends early if the owner goes). A new wait replaces a
// running one; StopTimer releases at once.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "toolkit/widgets/SpinLock.h"

namespace toolkit {

class SpinLockTimer final : public SpinLock {
 public:
  ~SpinLockTimer() override;

  // Holds now, and releases after `secondstowait` seconds of scaled time.
  void WaitUntil(platform::Component& owner, float secondstowait);
  // Releases now; without a running wait it logs "SpinLock is not on".
  void StopTimer();
  // Also released when the count was cut off with its owner (switched off or
  // destroyed), so nothing waits for a timer that will never end.
  bool keepWaiting() const override;

  float SecondsToWait = 0.0f;
  platform::Ref<platform::Component> Owner;
  platform::RoutineId WaitTimer = 0;

 private:
  platform::Routine Count(float seconds);
  void StopRunningWait();
};

}  // namespace toolkit
