#pragma once
// MeshRenderer: draws a model at its object. The model is named by a MeshCache
// key (a built-in shape or a .glb file) and loaded the first time it is needed,
// or handed over by code. Each of the model's parts keeps its own material,
// tinted by this renderer's colour; this renderer's texture, when set, replaces
// the parts' textures; `lit` switches the light off for the whole model.
#include <memory>
#include <string>

#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/ModelAsset.h"

namespace platform {

class MeshRenderer final : public Component {
 public:
  Material material;

  const std::string& mesh() const { return mesh_; }
  // By key; the model is looked up again when next needed.
  void SetMesh(std::string key);
  // A model made by code; the key is cleared.
  void SetModel(std::shared_ptr<const ModelAsset> model);
  // The model, loaded on first use; null when the key names nothing that loads.
  const std::shared_ptr<const ModelAsset>& model() const;
  // The model's box in world space; an empty box at the object without a model.
  Bounds bounds() const;

 private:
  std::string mesh_;
  mutable std::shared_ptr<const ModelAsset> model_;
  mutable bool resolved_ = true;
};

}  // namespace platform
