/*
 * Wraps one mesh and its material as a single-part model.
 */
#include "platform/render/ModelAsset.h"

namespace platform {

std::shared_ptr<const ModelAsset> ModelAsset::FromMesh(Mesh mesh, Material material) {
  auto model = std::make_shared<ModelAsset>();
  mesh.RecalculateBounds();
  // Must be read before the mesh is moved into its part.
  model->bounds = mesh.bounds();
  model->parts.push_back({std::make_shared<const Mesh>(std::move(mesh)), std::move(material)});
  return model;
}

}  // namespace platform
