#pragma once
// Bounds: an axis-aligned box, as a centre and half-extents.
#include <algorithm>

#include "platform/core/Vector3.h"

namespace platform {

struct Bounds {
  Vector3 center{};
  Vector3 extents{};

  // Halved before they are added, so that boxes near the float range do not overflow.
  static Bounds FromMinMax(Vector3 min, Vector3 max) { return {min * 0.5f + max * 0.5f, max * 0.5f - min * 0.5f}; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  // Grown to hold the point (or the other box).
  void Encapsulate(Vector3 point) { *this = FromMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
  void Encapsulate(const Bounds& other) {
    *this = FromMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
  }
  bool Contains(Vector3 p) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  friend bool operator==(const Bounds& a, const Bounds& b) = default;
};

}  // namespace platform
