#pragma once
// SpinLock: a wait object for routines. A routine that awaits Wait() goes on once
// the lock no longer holds it (checked once a frame, so a release takes effect at
// the routine's next resumption). Held by Pause, released by Resume; the family
// below holds for other reasons.
//
//   co_await lock.Wait();
#include "platform/core/Routine.h"

namespace toolkit {

class SpinLock {
 public:
  SpinLock() = default;
  virtual ~SpinLock() = default;
  // A waiting routine watches this very object.
  SpinLock(const SpinLock&) = delete;
  SpinLock& operator=(const SpinLock&) = delete;

  void Pause() { ShouldWait = true; }
  void Resume() { ShouldWait = false; }
  virtual bool keepWaiting() const { return ShouldWait; }
  bool isDone() const { return !keepWaiting(); }

  platform::WaitWhile Wait() const {
    return platform::WaitWhile{[this] { return keepWaiting(); }};
  }

  bool ShouldWait = false;
};

}  // namespace toolkit
