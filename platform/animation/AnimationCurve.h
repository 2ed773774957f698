#pragma once
// AnimationCurve: a value over time given by keyframes in time order, straight
// lines between them, held at the first and last key outside them.
#include <vector>

namespace platform {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
};

class AnimationCurve {
 public:
  std::vector<Keyframe> keys;

  // Interpolated between the keys around `time`; 0 without keys.
  float Evaluate(float time) const;
  // The value of the last key at or before `time` (the first key before it): for
  // on/off properties, which switch at their keys.
  float EvaluateStep(float time) const;
};

}  // namespace platform
