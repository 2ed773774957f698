/*
 * Carries a world ray into the object's local space, lets the shape's RaycastLocal find the hit
 * there, and turns the result back into world terms.
 */
#include "platform/render/Collider.h"

#include <glm/mat3x3.hpp>

#include "platform/core/GlmConvert.h"
#include "platform/core/Transform.h"
#include <glm/matrix.hpp>

namespace platform {

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) const {
  const glm::mat4 toLocal = glm::inverse(transform().localToWorldMatrix());
  const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ToGlm(ray.origin), 1.0f));
  // With w = 0 the translation does not apply. The result is deliberately not normalised: at scale
  // 2 it has length 0.5, so a local length of 1 gives t = 2, the world distance.
  const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ToGlm(ray.direction.Normalized()), 0.0f));
  const std::optional<LocalHit> local = RaycastLocal(origin, direction, maxDistance);
  if (!local) return std::nullopt;
  RaycastHit hit;
  hit.collider = const_cast<Collider*>(this);
  hit.gameObject = &gameObject();
  hit.distance = local->t;
  hit.point = ray.GetPoint(local->t);
  // Normals go to the world by the inverse transpose (= transpose of the world-to-local part).
  hit.normal = FromGlm(glm::transpose(glm::mat3(toLocal)) * local->normal).Normalized();
  return hit;
}

}  // namespace platform
