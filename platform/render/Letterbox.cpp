/*
 * Fits the reference rectangle into a window, then maps points both ways through the resulting
 * viewport, flipping y between the two.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

Letterbox Letterbox::Fit(Vector2 window, Vector2 reference) {
  Letterbox box;
  box.reference = reference;
  if (window.x <= 0 || window.y <= 0 || reference.x <= 0 || reference.y <= 0) return box;
  // The tighter axis decides: 1080 x 1920 in a 1920 x 1080 window gives 0.5625, so w = 607.5
  // rounds to 608 and the viewport starts at x = 656.
  box.scale = std::min(window.x / reference.x, window.y / reference.y);
  // Whole pixels, so the GL viewport and the mouse mapping agree exactly.
  const float w = std::round(reference.x * box.scale);
  const float h = std::round(reference.y * box.scale);
  box.viewport = {std::floor((window.x - w) * 0.5f), std::floor((window.y - h) * 0.5f), w, h};
  return box;
}

// Points in the black bars are not clamped; they land outside the reference rectangle.
Vector2 Letterbox::ToDisplay(Vector2 p) const {
  if (viewport.width <= 0 || viewport.height <= 0) return {};
  const float fx = (p.x - viewport.x) / viewport.width;
  const float fy = (p.y - viewport.y) / viewport.height;
  return {fx * reference.x, (1.0f - fy) * reference.y};
}

Vector2 Letterbox::ToWindow(Vector2 d) const {
  return {viewport.x + d.x / reference.x * viewport.width, viewport.y + (1.0f - d.y / reference.y) * viewport.height};
}

}  // namespace platform
