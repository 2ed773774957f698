#pragma once
// BoxCollider: a box of `size` around `center`, in its object's own space.
#include "platform/core/Vector3.h"
#include "platform/render/Collider.h"

namespace platform {

class BoxCollider final : public Collider {
 public:
  Vector3 center{};
  Vector3 size = Vector3::One();

 protected:
  std::optional<LocalHit> RaycastLocal(glm::vec3 origin, glm::vec3 direction, float maxT) const override;
};

}  // namespace platform
