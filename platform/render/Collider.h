#pragma once
// Collider: a shape that rays can hit (Physics::Raycast). The shape lives in its
// object's own space and moves, turns and scales with it. A ray that starts
// inside a shape does not hit that shape.
#include <optional>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/render/Ray.h"
#include "platform/render/RaycastHit.h"

namespace platform {

class Collider : public Component {
 public:
  // The nearest hit of a world ray no farther than maxDistance.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;

 protected:
  Collider() = default;
  struct LocalHit {
    float t = 0.0f;  // along the local ray: origin + t * direction
    glm::vec3 normal{};
  };
  // The ray in local space; its direction is not of unit length, and t measures
  // the same distances as along the world ray.
  virtual std::optional<LocalHit> RaycastLocal(glm::vec3 origin, glm::vec3 direction, float maxT) const = 0;
};

}  // namespace platform
