#pragma once
// ModelAsset: what a model file holds once loaded: its meshes, each with its
// material, in the model's own space (node placements already applied).
#include <memory>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {

struct ModelPart {
  std::shared_ptr<const Mesh> mesh;
  Material material;
};

struct ModelAsset {
  std::vector<ModelPart> parts;
  Bounds bounds{};  // of every part

  // A model of one mesh with a default material.
  static std::shared_ptr<const ModelAsset> FromMesh(Mesh mesh, Material material = {});
};

}  // namespace platform
