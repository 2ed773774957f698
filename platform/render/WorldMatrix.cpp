/*
 * Composes an object's matrix by recursing up through its parents, and inverts it for the way back
 * from the world.
 */
#include "platform/render/WorldMatrix.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GlmConvert.h"

namespace platform {

glm::mat4 LocalToWorldMatrix(const Transform& node) {
  // The rightmost factor acts first: with scale 2 and position (5, 0, 0), the local point (1, 0,
  // 0) lands at (7, 0, 0).
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), ToGlm(node.localPosition())) *
                          glm::mat4_cast(ToGlm(node.localRotation())) *
                          glm::scale(glm::mat4(1.0f), ToGlm(node.localScale()));
  return node.parent() != nullptr ? LocalToWorldMatrix(*node.parent()) * local : local;
}

glm::mat4 WorldToLocalMatrix(const Transform& node) { return glm::inverse(LocalToWorldMatrix(node)); }

Bounds TransformBounds(const glm::mat4& localToWorld, const Bounds& local) {
  Bounds world{};
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
    const glm::vec4 p = localToWorld * glm::vec4(ToGlm(local.center + Vector3::Scale(local.extents, sign)), 1.0f);
    const Vector3 point = FromGlm(glm::vec3(p));
    // The first corner starts the box; growing from the zero box would always take in the world's
    // origin.
    if (corner == 0) {
      world = {point, {}};
    } else {
      world.Encapsulate(point);
    }
  }
  return world;
}

}  // namespace platform
