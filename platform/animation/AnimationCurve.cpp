/*
 * Samples a keyframe list at a given time. Both evaluators binary-search for the first key after
 * the time and work from it or the key before it, so the keys must already be in time order;
 * nothing here sorts them.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>

namespace platform {

namespace {

// The first key after `time`.
std::vector<Keyframe>::const_iterator After(const std::vector<Keyframe>& keys, float time) {
  return std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  const auto next = After(keys, time);
  if (next == keys.begin()) return keys.front().value;
  if (next == keys.end()) return keys.back().value;
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float span = b.time - a.time;
  // Keys (0, 0) and (0.5, 1) at time 0.1 give 0 + 1 * (0.1 / 0.5) = 0.2.
  return span <= 0.0f ? b.value : a.value + (b.value - a.value) * ((time - a.time) / span);
}

float AnimationCurve::EvaluateStep(float time) const {
  if (keys.empty()) return 0.0f;
  const auto next = After(keys, time);
  return next == keys.begin() ? keys.front().value : (next - 1)->value;
}

}  // namespace platform
