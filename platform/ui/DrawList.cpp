/*
 * Builds a frame's vertex, index and batch arrays from quads, clipping them on the way in. AddRect
 * transforms a rectangle's corners for AddQuad, which drops, cuts or keeps the quad and passes
 * what remains to Emit. The clip in force when a quad is added is the one that applies, so it must
 * be set beforehand.
 */
#include "platform/ui/DrawList.h"

#include <algorithm>
#include <cmath>

#include <glm/vec4.hpp>

namespace platform {

namespace {

// Clamping first keeps the rounded value within a byte; 0.5 becomes 127.5 and rounds to 128.
std::uint8_t Byte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// The comparison is exact and wants edge 0->1 horizontal, so a quad turned by 90 degrees also
// fails and is kept whole.
bool AxisAligned(const std::array<Vector2, 4>& c) {
  return c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x;
}

}  // namespace

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  clip_.reset();
}

void DrawList::AddRect(const glm::mat4& matrix, const Rect& local, UvRect uv, Color color, const TextureRef& texture) {
  auto at = [&](float x, float y) {
    const glm::vec4 p = matrix * glm::vec4(x, y, 0.0f, 1.0f);
    return Vector2{p.x, p.y};
  };
  const Vector2 lo = local.min();
  const Vector2 hi = local.max();
  // The bottom corners take v1, because v runs down from the top row while y runs up.
  AddQuad({at(lo.x, lo.y), at(hi.x, lo.y), at(hi.x, hi.y), at(lo.x, hi.y)},
          {Vector2{uv.u0, uv.v1}, Vector2{uv.u1, uv.v1}, Vector2{uv.u1, uv.v0}, Vector2{uv.u0, uv.v0}}, color, texture);
}

void DrawList::AddQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs, Color color,
                       const TextureRef& texture) {
  if (color.a <= 0.0f) return;
  if (!clip_) {
    Emit(corners, uvs, color, texture);
    return;
  }
  const Rect& clip = *clip_;
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vector2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  if (maxX <= clip.x || minX >= clip.x + clip.width || maxY <= clip.y || minY >= clip.y + clip.height) return;
  if (!AxisAligned(corners) || (minX >= clip.x && maxX <= clip.x + clip.width && minY >= clip.y &&
                                maxY <= clip.y + clip.height)) {
    Emit(corners, uvs, color, texture);
    return;
  }
  // Corner 0 is the quad's bottom-left (mirrored quads swap it), so a point's
  // texture coordinate is a bilinear blend of the four at its fractions along the
  // edges 0->1 and 0->3.
  const float spanX = corners[1].x - corners[0].x;
  const float spanY = corners[3].y - corners[0].y;
  auto uvAt = [&](float x, float y) {
    // Cutting a quad that spans x 0..100 at x = 25 gives fx = 0.25. If it is mirrored, from 100 to
    // 0, the negative span gives 0.75, so the image stays mirrored. A zero span would divide by
    // zero.
    const float fx = spanX == 0.0f ? 0.0f : (x - corners[0].x) / spanX;
    const float fy = spanY == 0.0f ? 0.0f : (y - corners[0].y) / spanY;
    return Vector2::Lerp(Vector2::Lerp(uvs[0], uvs[1], fx), Vector2::Lerp(uvs[3], uvs[2], fx), fy);
  };
  const float x0 = std::max(minX, clip.x), x1 = std::min(maxX, clip.x + clip.width);
  const float y0 = std::max(minY, clip.y), y1 = std::min(maxY, clip.y + clip.height);
  Emit({Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x1, y1}, Vector2{x0, y1}},
       {uvAt(x0, y0), uvAt(x1, y0), uvAt(x1, y1), uvAt(x0, y1)}, color, texture);
}

void DrawList::Emit(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs, Color color,
                    const TextureRef& texture) {
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  const std::uint8_t r = Byte(color.r), g = Byte(color.g), b = Byte(color.b), a = Byte(color.a);
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, r, g, b, a});
  // Only the last batch can grow, which preserves painting order: textures A, A, B, A make three
  // batches.
  if (batches_.empty() || batches_.back().texture != texture) {
    batches_.push_back({texture, static_cast<std::uint32_t>(indices_.size()), 0});
  }
  // Two triangles sharing the diagonal from corner 0 to corner 2, offset by the vertex count taken
  // before this quad was added.
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
  batches_.back().indexCount += 6;
}

}  // namespace platform
