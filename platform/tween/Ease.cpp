/*
 * Maps a tween's progress to an eased value, with one closed formula per curve and no state. An
 * out curve is its in curve mirrored, 1 - f(1 - t), and an in-out curve joins two half-size copies
 * at t = 0.5. Only the exponential curves clamp t; the others expect it in range.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace platform {

namespace {

float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  constexpr float s = kBackOvershoot;
  constexpr float s2 = kBackOvershoot * 1.525f;  // in-out back splits the overshoot over both halves
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      const float u = t - 1.0f;
      // The even power loses the sign of u, hence the subtraction where the cubic adds.
      return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8.0f * t * t * t * t;
      const float u = t - 1.0f;
      return 1.0f - 8.0f * u * u * u * u;
    }
    // The exponential curves are pinned at both ends: 2^(10(t-1)) is not 0 at t = 0.
    case Ease::InExpo:
      return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : std::pow(2.0f, 10.0f * (t - 1.0f)));
    case Ease::OutExpo:
      return t >= 1.0f ? 1.0f : (t <= 0.0f ? 0.0f : 1.0f - std::pow(2.0f, -10.0f * t));
    case Ease::InOutExpo:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InBack:
      // Negative until t = s / (s + 1), about 0.63; at t = 0.5 it is about -0.088.
      return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * u * u * ((s2 + 1.0f) * u - s2);
      }
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
    }
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
  }
  // Reached only by a value outside the enumerators, which then acts as Linear.
  return t;
}

}  // namespace platform
