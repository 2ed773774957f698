#pragma once
// Mesh: triangles in an object's own space, as the CPU holds them. One index
// triple per triangle, counter-clockwise as seen from its front.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/Status.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace platform {

class Mesh {
 public:
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;  // one per position, or empty (then RecalculateNormals)
  std::vector<Vector2> uvs;      // one per position, or empty
  std::vector<std::uint32_t> indices;

  // Checks the shape: whole triangles, indices in range, per-vertex lists the
  // same length as positions.
  Status Validate() const;
  // Smooth normals from the triangles' areas.
  void RecalculateNormals();
  // Refreshes bounds() from the positions.
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }
  std::size_t triangleCount() const { return indices.size() / 3; }

  // Built-in shapes, centred on the origin: a unit cube, and a unit square in
  // the x-y plane facing -z (towards a camera that looks along +z).
  static Mesh Cube();
  static Mesh Quad();

 private:
  Bounds bounds_{};
};

}  // namespace platform
