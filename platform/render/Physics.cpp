/*
 * Tests a ray against a runtime's colliders one by one and orders the hits by distance. The
 * single-hit query runs the full query and takes its first entry, so it costs as much.
 */
#include "platform/render/Physics.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/render/Collider.h"

namespace platform {

std::vector<RaycastHit> Physics::RaycastAll(Runtime& runtime, const Ray& ray, float maxDistance,
                                            std::uint32_t layerMask) {
  std::vector<RaycastHit> hits;
  for (Collider* collider : runtime.FindObjectsOfType<Collider>()) {
    // Filtered first, so a disabled or masked-out collider costs no intersection test.
    if (!collider->enabled() || !LayerMask::Contains(layerMask, collider->gameObject().layer())) continue;
    if (auto hit = collider->Raycast(ray, maxDistance)) hits.push_back(*hit);
  }
  // Stable, so hits at equal distance keep the order in which the colliders were found.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::optional<RaycastHit> Physics::Raycast(Runtime& runtime, const Ray& ray, float maxDistance,
                                           std::uint32_t layerMask) {
  std::vector<RaycastHit> hits = RaycastAll(runtime, ray, maxDistance, layerMask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

}  // namespace platform
