#pragma once
// Mesh: triangles with flat or smooth normals, built from turned and extruded
// profiles: the simple generated models of the pieces and the board scenes.
#include <array>
#include <cstdint>
#include <vector>

namespace contentgen {

struct Vec3 {
  float x = 0, y = 0, z = 0;
};
struct Vec2 {
  float x = 0, y = 0;
};

class Mesh {
 public:
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<std::uint32_t> indices;

  // A profile of (radius, height) points from the bottom up, turned about the y
  // axis in `segments` steps; the bottom and top are closed where the radius is 0.
  static Mesh Lathe(const std::vector<Vec2>& profile, int segments);
  // A closed outline in the x-y plane (counter-clockwise, simple, possibly concave)
  // given `depth` along z, centred on z = 0, with flat caps and sides.
  static Mesh Extrude(const std::vector<Vec2>& outline, float depth);
  // An axis-aligned box from corner `low` to corner `high`.
  static Mesh Box(Vec3 low, Vec3 high);

  void Append(const Mesh& other);
  Mesh& Translate(Vec3 offset);
  // Turns about the z axis (degrees), then about the y axis.
  Mesh& Rotate(float zDegrees, float yDegrees);
  Mesh& Scale(Vec3 factor);

  Vec3 Min() const;
  Vec3 Max() const;
};

}  // namespace contentgen
