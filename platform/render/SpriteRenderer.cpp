/*
 * Computes a sprite's world box: the transformed flat rectangle, or for a billboard a cube around
 * its turning circle.
 */
#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/WorldBounds.h"

namespace platform {

Bounds SpriteRenderer::bounds() const {
  const Bounds local{{}, {size.x * 0.5f, size.y * 0.5f, 0.0f}};
  if (!billboard) return TransformBounds(transform().localToWorldMatrix(), local);
  const Vector3 scale = transform().lossyScale();
  // Size 3 x 4 at scale 1 has diagonal 5, so the radius is 2.5.
  const float radius = 0.5f * std::hypot(size.x * scale.x, size.y * scale.y);  // half the diagonal
  return {transform().position(), {radius, radius, radius}};
}

}  // namespace platform
