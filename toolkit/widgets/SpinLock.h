#pragma once
// SpinLock: a wait object for routines. A routine that awaits the lock goes on
// once it no longer holds (checked once a frame, so a release takes effect at the
// routine's next resumption). Held by Pause, released by Resume; the family
// derived from it holds for other reasons.
//
//   co_await lock;          // or, the same:  co_await lock.Wait();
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
