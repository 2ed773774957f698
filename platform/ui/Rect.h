#pragma once
#include "platform/core/Vector2.h"

namespace platform {

// An axis-aligned rectangle in canvas units, y up; min corner plus size.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included, so a point on a shared edge hits the topmost of both.
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
