// Reads arbitrary bytes as a .glb model. A load either fails with one line or
// gives meshes whose every index is in range, whose attributes match the
// vertices and whose bounds hold every vertex.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/render/GltfLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 16)) return 0;
  const std::vector<std::uint8_t> bytes(data, data + size);
  platform::ModelAsset model;
  const platform::Status status = platform::GltfLoader::LoadFromMemory(bytes, "fuzz.glb", model);
  if (!status) {
    if (status.message().find('\n') != std::string::npos || !model.parts.empty()) std::abort();
    return 0;
  }
  if (model.parts.empty()) std::abort();
  for (const platform::ModelPart& part : model.parts) {
    const platform::Mesh& mesh = *part.mesh;
    if (!mesh.Validate() || mesh.normals.size() != mesh.positions.size()) std::abort();
    // The box is kept as centre and extents, so its edges are only as exact as their sum.
    const platform::Bounds& bounds = mesh.bounds();
    const platform::Vector3 c = bounds.center, e = bounds.extents;
    const float slack = 1e-3f + 1e-5f * (std::abs(c.x) + std::abs(c.y) + std::abs(c.z) + e.x + e.y + e.z);
    platform::Bounds grown = bounds;
    grown.extents = e + platform::Vector3{slack, slack, slack};
    for (const platform::Vector3& p : mesh.positions) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !grown.Contains(p)) std::abort();
    }
  }
  return 0;
}
