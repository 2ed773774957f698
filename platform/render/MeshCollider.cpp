/*
 * Tests a ray against the triangles of a model in the object's own space and keeps the nearest
 * hit. The model is looked up anew on each cast, so a changed key or renderer model takes effect
 * at the next one.
 */
#include "platform/render/MeshCollider.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/GlmConvert.h"
#include "platform/render/MeshCache.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

// A key set on the collider wins over the renderer's model; with neither, the result is null and
// rays miss.
std::shared_ptr<const ModelAsset> MeshCollider::Shape() const {
  if (!mesh.empty()) return MeshCache::Of(runtime()).Get(mesh);
  const MeshRenderer* renderer = GetComponent<MeshRenderer>();
  return renderer != nullptr ? renderer->model() : nullptr;
}

std::optional<Collider::LocalHit> MeshCollider::RaycastLocal(glm::vec3 origin, glm::vec3 direction, float maxT) const {
  const std::shared_ptr<const ModelAsset> shape = Shape();
  if (shape == nullptr) return std::nullopt;
  std::optional<LocalHit> nearest;
  for (const ModelPart& part : shape->parts) {
    const Mesh& m = *part.mesh;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      // Moller-Trumbore, both faces.
      const glm::vec3 a = ToGlm(m.positions[m.indices[i]]);
      const glm::vec3 e1 = ToGlm(m.positions[m.indices[i + 1]]) - a;
      const glm::vec3 e2 = ToGlm(m.positions[m.indices[i + 2]]) - a;
      const glm::vec3 p = glm::cross(direction, e2);
      const float det = glm::dot(e1, p);
      // Near zero when the ray runs parallel to the triangle or the triangle has no area; dividing
      // by it would be meaningless.
      if (std::abs(det) < 1e-12f) continue;
      const float inv = 1.0f / det;
      const glm::vec3 s = origin - a;
      const float u = glm::dot(s, p) * inv;
      if (u < 0.0f || u > 1.0f) continue;
      const glm::vec3 q = glm::cross(s, e1);
      const float v = glm::dot(direction, q) * inv;
      if (v < 0.0f || u + v > 1.0f) continue;
      // t counts in lengths of direction. Quad's first triangle, hit from (0.25, -0.25, -2) along
      // +z, gives u = 0.5, v = 0.25 and t = 2.
      const float t = glm::dot(e2, q) * inv;
      if (t <= 0.0f || t > maxT || (nearest && t >= nearest->t)) continue;
      glm::vec3 normal = glm::cross(e2, e1);  // the front of a counter-clockwise triangle
      if (glm::dot(normal, direction) > 0.0f) normal = -normal;  // the side the ray came from
      nearest = LocalHit{t, glm::normalize(normal)};
    }
  }
  return nearest;
}

}  // namespace platform
