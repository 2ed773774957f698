/*
 * Checks triangle lists, derives normals and bounds from them, and builds two ready-made shapes.
 * The vertex lists are public and nothing here watches them, so whoever edits positions has to
 * call the Recalculate methods again. Normals, winding and texture coordinates follow the same
 * conventions in the built-in shapes as in the derived data.
 */
#include "platform/render/Mesh.h"

namespace platform {

// Stops at the first problem found. A mesh with positions but no indices passes, as zero is a
// multiple of 3.
Status Mesh::Validate() const {
  if (positions.empty()) return Status::Error("MESH_EMPTY", "no vertices");
  if (indices.size() % 3 != 0) return Status::Error("MESH_BAD_INDICES", "index count is not a multiple of 3");
  for (std::uint32_t index : indices) {
    if (index >= positions.size()) {
      return Status::Error("MESH_BAD_INDICES", "index " + std::to_string(index) + " past " +
                                                   std::to_string(positions.size()) + " vertices");
    }
  }
  if (!normals.empty() && normals.size() != positions.size()) {
    return Status::Error("MESH_BAD_ATTRIBUTE", "normal count differs from vertex count");
  }
  if (!uvs.empty() && uvs.size() != positions.size()) {
    return Status::Error("MESH_BAD_ATTRIBUTE", "texture coordinate count differs from vertex count");
  }
  return {};
}

// Uses the indices unchecked, so they must already be in range, as Validate tests. The cross
// product's length is twice the triangle's area, so leaving it unnormalised until the end lets
// large triangles weigh more at a shared vertex.
void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vector3::Zero());
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Counter-clockwise from the front in a left-handed world: the front normal is (c - a) x (b - a).
    const Vector3 weighted = Vector3::Cross(positions[c] - positions[a], positions[b] - positions[a]);
    for (std::uint32_t v : {a, b, c}) normals[v] = normals[v] + weighted;
  }
  for (Vector3& n : normals) n = n.Normalized();
}

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    bounds_ = {};
    return;
  }
  Vector3 lo = positions.front();
  Vector3 hi = positions.front();
  for (const Vector3& p : positions) {
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

// Corners are not shared between faces, because each needs its face's own normal and texture
// coordinates: 24 vertices and 36 indices in all. In each row of the table up x right equals the
// normal, which keeps the winding counter-clockwise from outside.
Mesh Mesh::Cube() {
  // Each face: its normal and the two axes along it (right, up as seen from outside).
  struct Face {
    Vector3 normal, right, up;
  };
  constexpr Face faces[] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
  };
  Mesh mesh;
  for (const Face& face : faces) {
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    const Vector3 centre = face.normal * 0.5f;
    constexpr float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& corner : corners) {
      mesh.positions.push_back(centre + face.right * (corner[0] * 0.5f) + face.up * (corner[1] * 0.5f));
      mesh.normals.push_back(face.normal);
      // v runs downwards: the corner (-1, -1), bottom left, gets (0, 1).
      mesh.uvs.push_back({(corner[0] + 1) * 0.5f, (1 - corner[1]) * 0.5f});
    }
    // The second face has base 4, so its triangles are 4, 5, 6 and 4, 6, 7.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
  }
  mesh.RecalculateBounds();
  return mesh;
}

Mesh Mesh::Quad() {
  Mesh mesh;
  mesh.positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  mesh.normals.assign(4, {0, 0, -1});
  mesh.uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  mesh.indices = {0, 1, 2, 0, 2, 3};
  mesh.RecalculateBounds();
  return mesh;
}

}  // namespace platform
