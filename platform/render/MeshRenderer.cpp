/*
 * Holds which model an object shows, by key or handed over, and looks a key up only when the model
 * is first asked for.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/MeshCache.h"
#include "platform/render/WorldBounds.h"

namespace platform {

void MeshRenderer::SetMesh(std::string key) {
  mesh_ = std::move(key);
  model_.reset();
  // An empty key counts as resolved, so model() returns null without asking the cache.
  resolved_ = mesh_.empty();
}

void MeshRenderer::SetModel(std::shared_ptr<const ModelAsset> model) {
  mesh_.clear();
  model_ = std::move(model);
  resolved_ = true;
}

const std::shared_ptr<const ModelAsset>& MeshRenderer::model() const {
  if (!resolved_) {
    model_ = MeshCache::Of(runtime()).Get(mesh_);
    // Set even after a null result, so a failed key is not retried until SetMesh.
    resolved_ = true;
  }
  return model_;
}

Bounds MeshRenderer::bounds() const {
  const auto& shown = model();
  if (shown == nullptr) return {transform().position(), {}};
  return TransformBounds(transform().localToWorldMatrix(), shown->bounds);
}

}  // namespace platform
