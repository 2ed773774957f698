/*
 * A small colour value, opaque white by default.
 */
#pragma once

namespace platform {

// Linear RGBA, each channel 0..1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  friend bool operator==(Color x, Color y) = default;
  // t is not clamped: from 0.2 to 0.6, 0.5 gives 0.4 and 2 gives 1.
  static Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
};

}  // namespace platform
