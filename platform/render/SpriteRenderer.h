#pragma once
// SpriteRenderer: a flat picture in the 3D scene (a piece's shadow, a legend
// icon). It is a rectangle of `size` world units (times the object's scale) in
// the object's x-y plane, or, as a billboard, always turned to face the camera.
// Sprites are drawn after the opaque meshes, farthest first, blended by alpha.
// The sprite's picture fills the rectangle, tinted by the colour; without a
// sprite the rectangle shows its colour alone.
#include <memory>

#include "platform/core/Bounds.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/content/Texture.h"

namespace platform {

class SpriteRenderer final : public Component {
 public:
  std::shared_ptr<const Sprite> sprite;
  Color color{};
  Vector2 size{1, 1};
  bool billboard = false;

  // The rectangle's box in world space; a billboard's box holds every way it may turn.
  Bounds bounds() const;
};

}  // namespace platform
