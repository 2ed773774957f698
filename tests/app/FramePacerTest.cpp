#include "app/FramePacer.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

const Clock::time_point kStart{milliseconds(1000)};

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

TEST(FramePacerTest, AFixedRateHoldsEveryFrameToItsLength) {
  const FramePacer pacer = FramePacer::FixedRate(50.0);
  EXPECT_EQ(pacer.NextFrameStart(kStart, milliseconds(0)), kStart + milliseconds(20));
  EXPECT_EQ(pacer.NextFrameStart(kStart, milliseconds(15)), kStart + milliseconds(20));
}

TEST(FramePacerTest, ASwapThatWaitedForTheDisplayLeavesTheNextFrameFree) {
  const FramePacer pacer = FramePacer::OnVsync(60.0);
  EXPECT_LE(pacer.NextFrameStart(kStart, milliseconds(12)), kStart);
}

TEST(FramePacerTest, ASwapThatReturnedAtOnceHoldsTheFrameToTheRefreshRate) {
  struct Case {
    double refreshRate;
    Clock::duration swap;
    Clock::duration held;
  };
  const Case cases[] = {
      {60.0, microseconds(0), microseconds(16666)},
      {60.0, microseconds(300), microseconds(16666)},
      {144.0, microseconds(200), microseconds(6944)},
      {0.0, microseconds(100), microseconds(16666)},  // a display that does not say: 60
  };
  for (const Case& c : cases) {
    const FramePacer pacer = FramePacer::OnVsync(c.refreshRate);
    const auto next = pacer.NextFrameStart(kStart, c.swap);
    EXPECT_NEAR(Micros(next - kStart), Micros(c.held), 1.0) << "refresh " << c.refreshRate;
  }
}

}  // namespace
}  // namespace app
