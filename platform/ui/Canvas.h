#pragma once
// Canvas: the root of a 2D layout, and how the 2D canvases and the 3D world compose.
//
// A frame is drawn in one fixed order (platform/render/Renderer.h):
//   1. the letterbox: the display is the reference rectangle (1080 x 1920, portrait),
//      scaled to fit the window and centred; the rest of the window stays black
//   2. the 3D world: every camera, into the display (the world pass of Renderer)
//   3. world-space canvases, with the main camera's view and projection
//   4. overlay canvases on top, lowest sortingOrder first, equal orders in hierarchy
//      order; graphics under no Canvas form one implicit overlay canvas of order 0
// Pointer input runs the other way: overlay canvases from the top, then, when no
// canvas graphic takes the pointer, a ray into the 3D world (EventSystem).
//
// One spatial model: a canvas object's place is where its RectTransform lays it
// out (anchors and size in its parent's rectangle, its pivot there), then moved by
// its Transform's local position, rotation and scale around that pivot (all in
// canvas units). Tweens animate the Transform, so a button's pop or fly-in moves
// the same matrix that draws it and that the pointer is tested against (the walk of
// CanvasWalk serves both, so they cannot disagree). An object without a
// RectTransform takes its parent's rectangle.
//
// The scaler: the canvas is laid out in referenceResolution units, scaled to fit
// the display and centred (the display is itself scaled to fit the window), so
// layouts are written once for 1080 x 1920 whatever the window's size.
//
// A Canvas below another canvas is part of the outer one: its own settings are
// ignored. A world-space canvas sits in its object's local XY plane, one canvas
// unit per local unit, its rectangle centred on the object; it is not hit by the
// pointer.
//
// Matrices: a Transform caches its 3D world matrix (invalidated on change); the
// canvas matrices are rebuilt from the root down in the one walk each frame draws
// with (and each pointer event hit-tests with), because RectTransform's fields are
// plain values that layout code sets freely.
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace platform {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas final : public Component {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  Vector2 referenceResolution{1080.0f, 1920.0f};
};

}  // namespace platform
