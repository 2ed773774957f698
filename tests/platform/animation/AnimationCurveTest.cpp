// Keyframed curves: straight lines between keys, held outside them; on/off curves
// switch at their keys.
#include "platform/animation/AnimationCurve.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(AnimationCurveTest, ValuesBetweenAndOutsideTheKeys) {
  const AnimationCurve curve{{{0, 0}, {1, 10}, {2, 10}, {3, -5}}};
  struct Case {
    float time, line, step;
  };
  const Case cases[] = {
      {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f},  {0.5f, 5.0f, 0.0f},   {0.99f, 9.9f, 0.0f}, {1.0f, 10.0f, 10.0f},
      {1.5f, 10.0f, 10.0f}, {2.5f, 2.5f, 10.0f}, {3.0f, -5.0f, -5.0f}, {9.0f, -5.0f, -5.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(curve.Evaluate(c.time), c.line, 1e-5f) << "at " << c.time;
    EXPECT_EQ(curve.EvaluateStep(c.time), c.step) << "at " << c.time;
  }
}

TEST(AnimationCurveTest, FewKeys) {
  EXPECT_EQ(AnimationCurve{}.Evaluate(1.0f), 0.0f);
  EXPECT_EQ(AnimationCurve{}.EvaluateStep(1.0f), 0.0f);
  const AnimationCurve one{{{0.5f, 7}}};
  EXPECT_EQ(one.Evaluate(0.0f), 7.0f);
  EXPECT_EQ(one.Evaluate(2.0f), 7.0f);
  // Two keys at one time: a jump, the later key from that time on.
  const AnimationCurve jump{{{0, 0}, {1, 0}, {1, 5}, {2, 5}}};
  EXPECT_EQ(jump.Evaluate(1.0f), 5.0f);
  EXPECT_NEAR(jump.Evaluate(0.999f), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace platform
