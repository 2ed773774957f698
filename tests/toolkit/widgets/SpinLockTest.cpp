// Routines held by the SpinLock family, on the manual clock.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "toolkit/widgets/SpinLock.h"
#include "toolkit/widgets/SpinLockCounter.h"
#include "toolkit/widgets/SpinLockTimer.h"

namespace toolkit {
namespace {

// Waits on a lock and records when it got through.
class Waiter : public platform::Component {
 public:
  bool through = false;
  // The lock is passed by reference all the way into the routine, so it must outlive the wait.
  // Each test gets its waiter through before its local lock goes out of scope. The reference also
  // keeps the derived type, so a counter or timer applies its own rule for holding.
  void WaitOn(const SpinLock& lock) { StartRoutine(Run(lock)); }

 private:
  platform::Routine Run(const SpinLock& lock) {
    co_await lock;
    through = true;
  }
};

class SpinLockTest : public ::testing::Test {
 protected:
  platform::Runtime runtime;
  platform::LogCapture log;
  Waiter& waiter = runtime.CreateGameObject("Waiter").AddComponent<Waiter>();
  // The owner hosts the timer's count. It sits on a separate object so that destroying it leaves
  // the waiter running.
  platform::Component& owner = runtime.CreateGameObject("Owner").AddComponent<Waiter>();
};

TEST_F(SpinLockTest, APausedLockHoldsUntilResumedAndThenLetsGoNextFrame) {
  SpinLock lock;
  lock.Pause();
  waiter.WaitOn(lock);
  for (int i = 0; i < 3; ++i) runtime.Step(0.1f);
  EXPECT_FALSE(waiter.through);
  lock.Resume();
  // Resume only changes the lock's state; the waiter looks at it again during a step.
  EXPECT_FALSE(waiter.through);
  runtime.Step(0.1f);
  EXPECT_TRUE(waiter.through);
}

TEST_F(SpinLockTest, ACounterHoldsWhileAboveZero) {
  SpinLockCounter counter;
  counter.SetCount(2);
  waiter.WaitOn(counter);
  counter.Pause();  // not consulted by a counter
  // The count goes 2, 1, 0: at 1 the waiter is still held, at 0 it gets through even though the
  // counter was paused.
  counter.Decrement();
  runtime.Step(0.1f);
  EXPECT_FALSE(waiter.through);
  counter.Decrement();
  runtime.Step(0.1f);
  EXPECT_TRUE(waiter.through);
  counter.Decrement();
  EXPECT_EQ(counter.Counter(), -1);  // no bounds
}

TEST_F(SpinLockTest, ATimerHoldsForItsSeconds) {
  SpinLockTimer timer;
  timer.WaitUntil(owner, 1.0f);
  EXPECT_TRUE(timer.ShouldWait);  // at once, inside the call
  EXPECT_EQ(timer.Owner.get(), &owner);
  waiter.WaitOn(timer);
  runtime.Step(0.5f);
  // Only 0.9 of the 1.0 second has passed here.
  runtime.Step(0.4f);
  EXPECT_FALSE(waiter.through);
  runtime.Step(0.1f);  // the count ends in this frame's routines
  // The step of no time gives the waiter another look at the lock, so the result does not depend
  // on which routine ran first in the frame before.
  runtime.Step(0.0f);
  EXPECT_TRUE(waiter.through);
  EXPECT_EQ(timer.Owner.get(), nullptr);
  EXPECT_EQ(timer.WaitTimer, 0u);
}

TEST_F(SpinLockTest, ASecondWaitReplacesTheFirst) {
  SpinLockTimer timer;
  timer.WaitUntil(owner, 1.0f);
  runtime.Step(0.5f);
  timer.WaitUntil(owner, 1.0f);
  waiter.WaitOn(timer);
  // The total is 1.1 seconds, past the first wait's end, but only 0.6 into the second. The 0.5
  // below brings the second to 1.1 and ends it.
  runtime.Step(0.6f);  // the first wait would have ended here
  runtime.Step(0.0f);
  EXPECT_TRUE(timer.ShouldWait);
  EXPECT_FALSE(waiter.through);
  runtime.Step(0.5f);
  runtime.Step(0.0f);
  EXPECT_TRUE(waiter.through);
}

TEST_F(SpinLockTest, StopTimerReleasesEarlyAndLogsWhenNothingRuns) {
  SpinLockTimer timer;
  timer.WaitUntil(owner, 5.0f);
  waiter.WaitOn(timer);
  timer.StopTimer();
  EXPECT_FALSE(timer.ShouldWait);
  // Stopping a running timer must not log; only the second StopTimer, with nothing running, does.
  EXPECT_FALSE(log.Contains("SpinLock is not on"));
  runtime.Step(0.1f);
  EXPECT_TRUE(waiter.through);
  timer.StopTimer();
  EXPECT_TRUE(log.Contains("SpinLock is not on"));
}

TEST_F(SpinLockTest, ATimerWhoseOwnerGoesNoLongerHolds) {
  SpinLockTimer timer;
  timer.WaitUntil(owner, 5.0f);
  waiter.WaitOn(timer);
  runtime.Destroy(owner.gameObject());
  // Just 0.2 of the 5 seconds pass in these steps, so the release can only come from the owner
  // being gone.
  runtime.Step(0.1f);
  runtime.Step(0.1f);
  EXPECT_TRUE(waiter.through);
}

}  // namespace
}  // namespace toolkit
