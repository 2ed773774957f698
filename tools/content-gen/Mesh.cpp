/*
 * Builds triangle lists as three parallel stores: positions and normals grow together, one normal
 * per position, and indices refer to both. Lathe and Extrude create the geometry from 2D profiles,
 * with Triangulate filling the caps, and Box is an Extrude moved into place. The remaining methods
 * change a finished mesh in place or measure it. Triangles wind counter-clockwise seen from
 * outside, so code that adds faces must keep winding and normal in agreement.
 */
#include "Mesh.h"

#include <algorithm>
#include <cmath>

namespace contentgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// A zero-length vector, such as the normal of two coinciding profile points, becomes straight up
// instead of dividing by zero.
Vec3 Normalise(Vec3 v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return length > 0 ? Vec3{v.x / length, v.y / length, v.z / length} : Vec3{0, 1, 0};
}

// Twice the signed area of o, a, b: positive for a left turn. (0,0), (1,0), (0,1) gives 1.
float Cross2(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Holds for counter-clockwise a, b, c; points on an edge count as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross2(a, b, p) >= 0 && Cross2(b, c, p) >= 0 && Cross2(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon into index triples.
std::vector<std::array<int, 3>> Triangulate(const std::vector<Vec2>& outline) {
  std::vector<int> left(outline.size());
  for (std::size_t i = 0; i < outline.size(); ++i) left[i] = static_cast<int>(i);
  std::vector<std::array<int, 3>> triangles;
  std::size_t guard = 0;
  // A pass clips at most one ear. The guard ends the loop when no ear can be found, as with a
  // clockwise outline, which then yields too few triangles.
  while (left.size() > 3 && guard++ < outline.size() * outline.size()) {
    for (std::size_t i = 0; i < left.size(); ++i) {
      const int a = left[(i + left.size() - 1) % left.size()], b = left[i], c = left[(i + 1) % left.size()];
      if (Cross2(outline[a], outline[b], outline[c]) <= 0) continue;  // reflex corner
      bool empty = true;
      for (int other : left) {
        if (other != a && other != b && other != c && InTriangle(outline[other], outline[a], outline[b], outline[c])) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      triangles.push_back({a, b, c});
      left.erase(left.begin() + static_cast<long>(i));
      break;
    }
  }
  if (left.size() == 3) triangles.push_back({left[0], left[1], left[2]});
  return triangles;
}

}  // namespace

// The profile must run bottom up for normals to face outwards: (0.34, 0) to (0.34, 0.06) gives
// (0.06, 0), pointing away from the axis.
Mesh Mesh::Lathe(const std::vector<Vec2>& profile, int segments) {
  Mesh mesh;
  // Each band between two profile points gets its own vertices, so edges stay sharp.
  for (std::size_t p = 0; p + 1 < profile.size(); ++p) {
    const Vec2 a = profile[p], b = profile[p + 1];
    // The band's outward normal in the profile plane.
    const float nx = b.y - a.y, ny = -(b.x - a.x);
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    // One extra column closes the turn: 4 segments give angles 0, 90, 180, 270 and 360.
    // Neighbouring quads share a column's normals, which shades smoothly around the axis.
    for (int s = 0; s <= segments; ++s) {
      const float angle = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const float c = std::cos(angle), sn = std::sin(angle);
      mesh.positions.push_back({a.x * c, a.y, a.x * sn});
      mesh.positions.push_back({b.x * c, b.y, b.x * sn});
      const Vec3 normal = Normalise({nx * c, ny, nx * sn});
      mesh.normals.push_back(normal);
      mesh.normals.push_back(normal);
    }
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t i = base + static_cast<std::uint32_t>(s) * 2;
      // Counter-clockwise seen from outside.
      mesh.indices.insert(mesh.indices.end(), {i, i + 1, i + 2, i + 2, i + 1, i + 3});
    }
  }
  return mesh;
}

// Depth must be positive, because the sign of z tells the front cap from the back one.
Mesh Mesh::Extrude(const std::vector<Vec2>& outline, float depth) {
  Mesh mesh;
  const float front = depth / 2, back = -depth / 2;
  const auto triangles = Triangulate(outline);
  for (const float z : {front, back}) {
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (const Vec2& p : outline) {
      mesh.positions.push_back({p.x, p.y, z});
      mesh.normals.push_back({0, 0, z > 0 ? 1.0f : -1.0f});
    }
    for (const auto& t : triangles) {
      if (z > 0) {
        mesh.indices.insert(mesh.indices.end(), {base + t[0], base + t[1], base + t[2]});
      } else {
        // Swapping two corners turns the same triangulation to face -z.
        mesh.indices.insert(mesh.indices.end(), {base + t[0], base + t[2], base + t[1]});
      }
    }
  }
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    const Vec3 normal = Normalise({b.y - a.y, -(b.x - a.x), 0});
    // Sides get their own four vertices, since sharing the caps' would lose the hard edge.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (const Vec3& p : {Vec3{a.x, a.y, front}, Vec3{b.x, b.y, front}, Vec3{b.x, b.y, back}, Vec3{a.x, a.y, back}}) {
      mesh.positions.push_back(p);
      mesh.normals.push_back(normal);
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 3, base + 1, base + 1, base + 3, base + 2});
  }
  return mesh;
}

// Each coordinate of low must be below that of high, which keeps the outline counter-clockwise and
// the depth positive.
Mesh Mesh::Box(Vec3 low, Vec3 high) {
  Mesh box = Extrude({{low.x, low.y}, {high.x, low.y}, {high.x, high.y}, {low.x, high.y}}, high.z - low.z);
  // Extrude centres on z = 0: for z from 1 to 3 it spans -1 to 1, then moves by 2.
  box.Translate({0, 0, (low.z + high.z) / 2});
  return box;
}

void Mesh::Append(const Mesh& other) {
  // Taken before the insert, so the other mesh's indices shift past the vertices already here.
  const auto base = static_cast<std::uint32_t>(positions.size());
  positions.insert(positions.end(), other.positions.begin(), other.positions.end());
  normals.insert(normals.end(), other.normals.begin(), other.normals.end());
  for (std::uint32_t index : other.indices) indices.push_back(base + index);
}

Mesh& Mesh::Translate(Vec3 offset) {
  for (Vec3& p : positions) p = {p.x + offset.x, p.y + offset.y, p.z + offset.z};
  return *this;
}

// Turns about the origin, not the mesh's centre, so the order relative to Translate matters.
Mesh& Mesh::Rotate(float zDegrees, float yDegrees) {
  const float zc = std::cos(zDegrees * kPi / 180), zs = std::sin(zDegrees * kPi / 180);
  const float yc = std::cos(yDegrees * kPi / 180), ys = std::sin(yDegrees * kPi / 180);
  auto turn = [&](Vec3 v) {
    const Vec3 z{v.x * zc - v.y * zs, v.x * zs + v.y * zc, v.z};
    return Vec3{z.x * yc + z.z * ys, z.y, -z.x * ys + z.z * yc};
  };
  for (Vec3& p : positions) p = turn(p);
  for (Vec3& n : normals) n = turn(n);
  return *this;
}

Mesh& Mesh::Scale(Vec3 factor) {
  for (Vec3& p : positions) p = {p.x * factor.x, p.y * factor.y, p.z * factor.z};
  // Normals take the inverse factor to stay perpendicular to stretched faces: (0.71, 0.71, 0)
  // under (2, 1, 1) becomes about (0.45, 0.89, 0). Factors must be non-zero, and an odd number of
  // negative ones would reverse the winding.
  for (Vec3& n : normals) n = Normalise({n.x / factor.x, n.y / factor.y, n.z / factor.z});
  return *this;
}

Vec3 Mesh::Min() const {
  // Starting from a real vertex keeps the origin out of the bounds; an empty mesh gives zeros.
  Vec3 out = positions.empty() ? Vec3{} : positions.front();
  for (const Vec3& p : positions) out = {std::min(out.x, p.x), std::min(out.y, p.y), std::min(out.z, p.z)};
  return out;
}

Vec3 Mesh::Max() const {
  Vec3 out = positions.empty() ? Vec3{} : positions.front();
  for (const Vec3& p : positions) out = {std::max(out.x, p.x), std::max(out.y, p.y), std::max(out.z, p.z)};
  return out;
}

}  // namespace contentgen
