/*
 * Checks that the pacer sets the next frame one frame length after the given start, for fixed and
 * display rates.
 */
#include "app/FramePacer.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Any fixed instant will do, as only differences from it are checked.
const Clock::time_point kStart{milliseconds(1000)};

// Keeps fractions of a microsecond.
double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

TEST(FramePacerTest, AFrameLastsOneFrameLengthAtAFixedRateOrTheDisplaysRefreshRate) {
  struct Case {
    FramePacer pacer;
    Clock::duration held;
  };
  // The expected lengths are cut to whole microseconds: 1/60 s is 16666.67, which the tolerance of
  // 1.0 allows.
  const Case cases[] = {
      {FramePacer::FixedRate(50.0), microseconds(20000)},
      {FramePacer::OnVsync(60.0), microseconds(16666)},
      {FramePacer::OnVsync(144.0), microseconds(6944)},
      {FramePacer::OnVsync(0.0), microseconds(16666)},  // a display that does not say: 60
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Micros(c.pacer.NextFrameStart(kStart) - kStart), Micros(c.held), 1.0);
    EXPECT_NEAR(Micros(c.pacer.frameLength()), Micros(c.held), 1.0);
  }
}

}  // namespace
}  // namespace app
