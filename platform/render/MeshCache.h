#pragma once
// MeshCache: the models of one runtime by key, each loaded once and shared by
// every renderer and collider that names it.
//
// Keys: "Cube" and "Quad" for the built-in shapes (Mesh::Cube, Mesh::Quad), or
// the path of a .glb file relative to the content folder ("models/Pawn.glb").
// A key that leaves the content folder (absolute, or with "..") is refused.
// A model that cannot be had is logged once, as one line naming the file; later
// asks for it give null without a new line.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Status.h"
#include "platform/render/ModelAsset.h"

namespace platform {

class Runtime;

class MeshCache {
 public:
  // The cache of `runtime`, made on first use.
  static MeshCache& Of(Runtime& runtime);

  MeshCache() = default;
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  const std::filesystem::path& contentFolder() const { return contentFolder_; }
  void SetContentFolder(std::filesystem::path folder) { contentFolder_ = std::move(folder); }

  // The model, or null (logged once per key).
  std::shared_ptr<const ModelAsset> Get(std::string_view key);
  // The same with the reason; nothing is logged.
  Status Load(std::string_view key, std::shared_ptr<const ModelAsset>& out);
  // Forgets every model (renderers keep theirs until they ask again).
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    std::shared_ptr<const ModelAsset> model;
    Status status;
  };
  const Entry& Find(std::string_view key);

  std::filesystem::path contentFolder_ = "content";
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace platform
