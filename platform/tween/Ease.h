#pragma once
// The easing curves, as pure functions of normalised time t in [0, 1]; every curve
// maps 0 to 0 and 1 to 1. Back curves overshoot (by kBackOvershoot), so their
// values leave [0, 1] in between.
#include <functional>

namespace platform {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// A caller's own curve, same contract as the named ones.
using EaseFunction = std::function<float(float t)>;

// The default curve of a tween; sequences default to Linear so that their children
// keep their own timing.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kBackOvershoot = 1.70158f;

float Evaluate(Ease ease, float t);

}  // namespace platform
