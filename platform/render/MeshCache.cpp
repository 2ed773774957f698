/*
 * Turns keys into shared models and remembers each outcome, good or bad. Get and Load both go
 * through Find, which builds a shape or reads a file only when the key has no entry yet; they
 * differ in how a failure is reported. A static map leads from a runtime to its cache without
 * owning it.
 */
#include "platform/render/MeshCache.h"

#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/GltfLoader.h"

namespace platform {

namespace {

std::unordered_map<const Runtime*, std::weak_ptr<MeshCache>>& Caches() {
  static std::unordered_map<const Runtime*, std::weak_ptr<MeshCache>> caches;
  return caches;
}

// Looks only at the text of the key, never at the disk. A ".." is refused wherever it stands, so
// "a/../b.glb" fails too, and the extension must match exactly: ".GLB" is refused.
Status CheckKey(std::string_view key) {
  const std::filesystem::path path(key);
  const auto refuse = [&key](const std::string& why) {
    return Status::Error("MODEL_BAD_KEY", "model " + std::string(key) + ": " + why);
  };
  if (key.empty()) return refuse("no model named");
  if (path.has_root_path()) return refuse("must be a path inside the content folder");
  for (const auto& part : path) {
    if (part == "..") return refuse("must be a path inside the content folder");
  }
  if (path.extension() != ".glb") return refuse("only .glb models are read");
  return {};
}

}  // namespace

MeshCache& MeshCache::Of(Runtime& runtime) {
  auto& caches = Caches();
  if (auto found = caches.find(&runtime); found != caches.end()) {
    // The lock fails once the cache's runtime is gone, so a new runtime at the same address gets a
    // fresh cache and overwrites the stale entry.
    if (auto cache = found->second.lock()) return *cache;
  }
  auto cache = std::make_shared<MeshCache>();
  caches[&runtime] = cache;
  // The runtime holds it through a stage that does nothing, so it lives and dies with the runtime.
  runtime.AddSystem(FrameStage::Render, [cache](Runtime&) {});
  return *cache;
}

const MeshCache::Entry& MeshCache::Find(std::string_view key) {
  if (auto found = entries_.find(key); found != entries_.end()) return found->second;
  Entry entry;
  if (key == "Cube") {
    entry.model = ModelAsset::FromMesh(Mesh::Cube());
  } else if (key == "Quad") {
    entry.model = ModelAsset::FromMesh(Mesh::Quad());
  } else if (Status status = CheckKey(key); !status) {
    entry.status = status;
  } else {
    auto model = std::make_shared<ModelAsset>();
    entry.status = GltfLoader::Load(contentFolder_ / std::filesystem::path(key), *model);
    // A failed load leaves the model null, so callers do not see one that is half filled.
    if (entry.status) entry.model = std::move(model);
  }
  return entries_.emplace(std::string(key), std::move(entry)).first->second;
}

std::shared_ptr<const ModelAsset> MeshCache::Get(std::string_view key) {
  // Has to be read before Find, which adds the key. After Clear a key counts as new, and its
  // failure is logged again.
  const bool known = entries_.find(key) != entries_.end();
  const Entry& entry = Find(key);
  if (!entry.status && !known) Log::Error(entry.status.message());
  return entry.model;
}

Status MeshCache::Load(std::string_view key, std::shared_ptr<const ModelAsset>& out) {
  const Entry& entry = Find(key);
  out = entry.model;
  return entry.status;
}

}  // namespace platform
