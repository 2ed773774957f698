/*
 * Finds the world box of a moved local box by moving its eight corners and growing a box around
 * them.
 */
#include "platform/render/WorldBounds.h"

#include "platform/core/GlmConvert.h"

namespace platform {

Bounds TransformBounds(const glm::mat4& localToWorld, const Bounds& local) {
  Bounds world{};
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit of corner picks one axis's sign: corner 5 (binary 101) gives (+1, -1, +1).
    const Vector3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
    const glm::vec4 p = localToWorld * glm::vec4(ToGlm(local.center + Vector3::Scale(local.extents, sign)), 1.0f);
    const Vector3 point = FromGlm(glm::vec3(p));
    if (corner == 0) {
      world = {point, {}};
    } else {
      world.Encapsulate(point);
    }
  }
  return world;
}

}  // namespace platform
