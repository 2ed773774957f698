#pragma once
// MeshCollider: the triangles of a model, hit from either side. The model is
// named by a MeshCache key; with none it takes the model of the MeshRenderer on
// the same object.
#include <memory>
#include <string>

#include "platform/render/Collider.h"
#include "platform/render/ModelAsset.h"

namespace platform {

class MeshCollider final : public Collider {
 public:
  std::string mesh;

 protected:
  std::optional<LocalHit> RaycastLocal(glm::vec3 origin, glm::vec3 direction, float maxT) const override;

 private:
  std::shared_ptr<const ModelAsset> Shape() const;
};

}  // namespace platform
