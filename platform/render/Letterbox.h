#pragma once
// Letterbox: where the display (the reference rectangle, 1080 x 1920 portrait)
// sits in a window: scaled to fit and centred, the rest left black. Window
// coordinates have their origin at the top left (as SDL reports the mouse);
// display coordinates at the bottom left, y up (as the canvas lays out).
#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"

namespace platform {

struct Letterbox {
  Rect viewport;  // in window pixels, origin at the top left
  float scale = 1.0f;
  Vector2 reference{1080.0f, 1920.0f};

  static Letterbox Fit(Vector2 window, Vector2 reference);
  Vector2 ToDisplay(Vector2 windowPoint) const;
  Vector2 ToWindow(Vector2 displayPoint) const;
  bool Contains(Vector2 windowPoint) const { return viewport.Contains(windowPoint); }
};

}  // namespace platform
