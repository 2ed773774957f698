#pragma once
// ValueTween<V>: moves a value from where it is when the tween begins (after its
// delay) to an end value (or, when relative, by it), through a getter and a setter. Property tweens are
// ValueTweens whose getter and setter go through a Ref, so a dead target is never
// touched.
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/Color.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"

namespace platform {

// Unclamped, so that back eases overshoot.
inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline double TweenLerp(double a, double b, float t) { return a + (b - a) * static_cast<double>(t); }
inline std::int64_t TweenLerp(std::int64_t a, std::int64_t b, float t) {
  return static_cast<std::int64_t>(std::llround(static_cast<double>(a) + static_cast<double>(b - a) * t));
}
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Color TweenLerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Normalised linear blend along the shorter arc; close enough to a slerp for UI turns.
inline Quaternion TweenLerp(Quaternion a, Quaternion b, float t) {
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  const float sign = dot < 0.0f ? -1.0f : 1.0f;
  Quaternion q{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
               a.w + (sign * b.w - a.w) * t};
  const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (len == 0.0f) return b;
  return {q.x / len, q.y / len, q.z / len, q.w / len};
}

// The end of a relative tween: the start moved by the offset (a rotation turns on from the start).
template <class V>
V TweenOffset(const V& start, const V& by) {
  return start + by;
}
inline Quaternion TweenOffset(const Quaternion& start, const Quaternion& by) { return start * by; }
inline Color TweenOffset(const Color& start, const Color& by) {
  return {start.r + by.r, start.g + by.g, start.b + by.b, start.a + by.a};
}

template <class V>
class ValueTween final : public Tween {
 public:
  using Getter = std::function<V()>;
  using Setter = std::function<void(const V&)>;

  ValueTween(Getter getter, Setter setter, V end, float duration)
      : Tween(duration, kDefaultEase), getter_(std::move(getter)), setter_(std::move(setter)), end_(std::move(end)) {}

  const V& startValue() const { return start_; }
  const V& endValue() const { return end_; }

 protected:
  void OnBegin() override {
    start_ = getter_();
    if (isRelative()) end_ = TweenOffset(start_, end_);
  }
  void Update(float t) override { setter_(TweenLerp(start_, end_, t)); }

 private:
  Getter getter_;
  Setter setter_;
  V start_{};
  V end_;
};

}  // namespace platform
