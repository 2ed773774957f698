#pragma once
// DrawList: what one frame of the canvases draws, as textured, tinted quads in
// display units (the reference canvas, y up). Graphics add quads; the GL device
// draws the list in order, one draw call per run of quads that share a texture
// (the batching: a null texture is the device's white texel, so plain quads join
// any run that is also untextured).
//
// Clipping (masks) happens here, on the CPU, so it never breaks a batch: a quad
// whose corners are axis-aligned is cut to the clip rectangle with its texture
// coordinates; a rotated quad is kept whole unless it lies fully outside.
//
// How a graphic draws (Graphic::Populate):
//   list.AddRect(node.matrix, localRect, uv, color, texture);   // one quad
//   list.AddQuad(corners, uvs, color, texture);                 // any four corners
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"

namespace platform {

struct Texture;
using TextureRef = std::shared_ptr<const Texture>;

struct DrawVertex {
  float x, y;  // display units
  float u, v;  // texture coordinates, v from the top row
  std::uint8_t r, g, b, a;
};

struct DrawBatch {
  TextureRef texture;  // null: white; held so the GL device can tell it from a later one at its address
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

// Texture coordinates of a quad's corners: u0,v0 at the top left.
struct UvRect {
  float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
};

class DrawList {
 public:
  void Clear();
  void SetClip(std::optional<Rect> clip) { clip_ = clip; }
  const std::optional<Rect>& clip() const { return clip_; }

  // Corners bottom-left, bottom-right, top-right, top-left; uvs in the same order.
  void AddQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs, Color color,
               const TextureRef& texture);
  // `local` placed by `matrix` (local units to display units).
  void AddRect(const glm::mat4& matrix, const Rect& local, UvRect uv, Color color, const TextureRef& texture);

  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<DrawBatch>& batches() const { return batches_; }
  std::size_t quadCount() const { return indices_.size() / 6; }

 private:
  void Emit(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs, Color color,
            const TextureRef& texture);
  std::vector<DrawVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<DrawBatch> batches_;
  std::optional<Rect> clip_;
};

}  // namespace platform
