/*
 * Cuts a ray against the three pairs of faces of an axis-aligned box, narrowing one range of t
 * axis by axis, and reports the entry face. Collider::Raycast calls it with the ray already in
 * local space and takes t and the normal back to the world.
 */
#include "platform/render/BoxCollider.h"

#include <cmath>
#include <limits>

#include "platform/core/GlmConvert.h"

namespace platform {

std::optional<Collider::LocalHit> BoxCollider::RaycastLocal(glm::vec3 origin, glm::vec3 direction, float maxT) const {
  // Slabs: the ray is inside the box between the latest entry and the earliest exit.
  const glm::vec3 half = glm::abs(ToGlm(size)) * 0.5f;
  const glm::vec3 lo = ToGlm(center) - half;
  const glm::vec3 hi = ToGlm(center) + half;
  float entry = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int entryAxis = -1;
  float entrySign = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    // Dividing by so small a component would give huge or undefined t values, so such an axis just
    // rejects or passes the ray.
    if (std::abs(direction[axis]) < 1e-12f) {
      if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return std::nullopt;  // parallel, outside
      continue;
    }
    float t0 = (lo[axis] - origin[axis]) / direction[axis];
    float t1 = (hi[axis] - origin[axis]) / direction[axis];
    float sign = -1.0f;  // entering through the low face
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1.0f;
    }
    // On a tie, at an edge or corner, the earlier axis keeps the normal. From z = -3 along +z, a
    // unit box gives t0 = 2.5 and normal z = -1.
    if (t0 > entry) {
      entry = t0;
      entryAxis = axis;
      entrySign = sign;
    }
    exit = std::min(exit, t1);
  }
  if (entryAxis < 0 || entry > exit || entry < 0.0f || entry > maxT) return std::nullopt;
  LocalHit hit;
  hit.t = entry;
  hit.normal[entryAxis] = entrySign;
  return hit;
}

}  // namespace platform
