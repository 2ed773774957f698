/*
 * Checks the easing curves as pure functions of a time from 0 to 1: first both ends of each curve,
 * then known points along selected ones, then the symmetry of the in-out forms. Since no state is
 * involved, a failure points straight at the formula, and the trace prints the curve's enum value.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Kept by hand: a curve missing from this list is not covered by the test of the end points.
constexpr Ease kAll[] = {Ease::Linear,    Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,   Ease::InCubic,
                         Ease::OutCubic,  Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,    Ease::InOutQuart,
                         Ease::InExpo,    Ease::OutExpo,   Ease::InOutExpo,  Ease::InBack,      Ease::OutBack,
                         Ease::InOutBack, Ease::InBounce,  Ease::OutBounce,  Ease::InOutBounce};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease ease : kAll) {
    SCOPED_TRACE(static_cast<int>(ease));
    // The plain exponential formula gives 2^-10 at 0, about 0.001, which is outside this
    // tolerance, so the ends need exact values.
    EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f);
  }
}

struct Point {
  Ease ease;
  float t;
  float expected;
};

TEST(EaseTest, CurvesHaveTheirUsualShape) {
  // OutBounce is made of parabolas. 0.2 lies in the first, giving 7.5625 * 0.04 = 0.3025, and 0.95
  // in the last, centred on 2.625 / 2.75. InBounce is OutBounce mirrored, hence one minus its
  // value.
  const Point points[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::OutExpo, 0.5f, 0.96875f},   // 1 - 2^-5
      {Ease::InBack, 0.5f, -0.0876975f},  // dips below the start
      {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots the end
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
      {Ease::OutBounce, 0.95f, 7.5625f * (0.95f - 2.625f / 2.75f) * (0.95f - 2.625f / 2.75f) + 0.984375f},
      {Ease::InBounce, 0.5f, 1.0f - 0.765625f},
  };
  for (const Point& p : points) {
    SCOPED_TRACE(static_cast<int>(p.ease));
    EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-5f);
  }
}

TEST(EaseTest, InOutCurvesAreSymmetric) {
  for (Ease ease : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutExpo, Ease::InOutBack,
                    Ease::InOutBounce}) {
    SCOPED_TRACE(static_cast<int>(ease));
    EXPECT_NEAR(Evaluate(ease, 0.5f), 0.5f, 1e-5f);
    // The second half mirrors the first: InOutQuad gives 0.18 at 0.3 and 0.82 at 0.7.
    for (float t : {0.1f, 0.3f, 0.45f}) EXPECT_NEAR(Evaluate(ease, t), 1.0f - Evaluate(ease, 1.0f - t), 1e-5f);
  }
}

}  // namespace
}  // namespace platform
