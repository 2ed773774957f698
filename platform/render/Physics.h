#pragma once
// Physics: rays against the colliders of a runtime's loaded scenes. Only
// active objects, enabled colliders and layers in the mask take part.
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/render/LayerMask.h"
#include "platform/render/Ray.h"
#include "platform/render/RaycastHit.h"

namespace platform {

class Runtime;

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest hit; of equally near ones, the collider made first.
  static std::optional<RaycastHit> Raycast(Runtime& runtime, const Ray& ray, float maxDistance = kInfinity,
                                           std::uint32_t layerMask = LayerMask::kEverything);
  // Every collider the ray meets, nearest first.
  static std::vector<RaycastHit> RaycastAll(Runtime& runtime, const Ray& ray, float maxDistance = kInfinity,
                                            std::uint32_t layerMask = LayerMask::kEverything);
};

}  // namespace platform
