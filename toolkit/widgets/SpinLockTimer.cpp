/*
 * Count runs on the owner and shares ShouldWait, Owner and WaitTimer with the other methods. A
 * non-zero WaitTimer marks a timed hold, while zero with ShouldWait set is a plain pause.
 */
#include "toolkit/widgets/SpinLockTimer.h"

#include "platform/core/Log.h"

namespace toolkit {

// Count writes to this object's fields when it resumes, so it must not outlive them.
SpinLockTimer::~SpinLockTimer() { StopRunningWait(); }

void SpinLockTimer::WaitUntil(platform::Component& owner, float secondstowait) {
  // Left running, the earlier wait would end first and release this one early.
  StopRunningWait();
  SecondsToWait = secondstowait;
  Owner = &owner;
  WaitTimer = owner.StartRoutine(Count(secondstowait));
}

platform::Routine SpinLockTimer::Count(float seconds) {
  ShouldWait = true;
  co_await platform::WaitForSeconds{seconds};
  Owner = nullptr;
  WaitTimer = 0;
  ShouldWait = false;
}

bool SpinLockTimer::keepWaiting() const {
  if (!ShouldWait) return false;
  if (WaitTimer == 0) return true;  // held by Pause
  const platform::Component* owner = Owner.get();
  return owner != nullptr && owner->IsRoutineRunning(WaitTimer);
}

void SpinLockTimer::StopTimer() {
  if (Owner.get() == nullptr) {
    platform::Log::Info("SpinLock is not on");
  } else {
    StopRunningWait();
  }
  // Cleared in both branches, so this also ends a hold made by Pause.
  ShouldWait = false;
}

void SpinLockTimer::StopRunningWait() {
  if (platform::Component* owner = Owner.get()) owner->StopRoutine(WaitTimer);
  Owner = nullptr;
  WaitTimer = 0;
}

}  // namespace toolkit
