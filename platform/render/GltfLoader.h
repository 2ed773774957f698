#pragma once
// GltfLoader: reads a glTF 2.0 binary (.glb) into a ModelAsset: every triangle
// primitive of the default scene, its node placements applied, with positions,
// normals (made when missing), texture coordinates, indices, and the base colour
// and base colour texture of its material.
//
// glTF is right-handed; the runtime's world is left-handed. x is mirrored, so a
// model that faces +z in its file faces +z here; the mirror and the change of
// hand cancel out for the winding, which stays counter-clockwise from the front.
// Only what the file itself holds is read: buffers and images that name other
// files are refused, so a model cannot make the game read outside it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Status.h"
#include "platform/render/ModelAsset.h"

namespace platform {

class GltfLoader {
 public:
  // Errors are one line that names the file.
  static Status Load(const std::filesystem::path& file, ModelAsset& out);
  static Status LoadFromMemory(const std::vector<std::uint8_t>& bytes, const std::string& name, ModelAsset& out);
};

}  // namespace platform
