#pragma once
// Vectors compared coordinate by coordinate, each within a tolerance.
#include <gtest/gtest.h>

#include "platform/core/Vector3.h"

namespace platform::testing {

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace platform::testing
