/*
 * Draws an image as quads in the context's draw list, tinted with the shown colour. Populate picks
 * the form: nine quads for a sliced sprite with a border, otherwise one quad, cut down first when
 * the type is Filled. Rectangles have y up while v runs down from the texture's top row, so each
 * vertical step here swaps the two ends.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/ui/DrawList.h"

namespace platform {

namespace {

// The sprite's rectangle (pixels from the lower left) as texture coordinates,
// whose v counts from the top row.
UvRect UvOf(const Sprite& sprite) {
  // A sprite 32 high at origin y 0 in a texture 128 high gets v0 = 96 / 128 = 0.75 and v1 = 1.
  const auto w = static_cast<float>(sprite.texture->width);
  const auto h = static_cast<float>(sprite.texture->height);
  return {sprite.origin.x / w, (h - sprite.origin.y - sprite.size.y) / h, (sprite.origin.x + sprite.size.x) / w,
          (h - sprite.origin.y) / h};
}

// Largest rectangle of the sprite's proportions inside `rect`, centred: a 50 by 50 sprite in 200
// by 100 scales by 2 to 100 by 100, moved 50 to the right.
Rect Fitted(const Rect& rect, const Sprite& sprite) {
  // An empty sprite has no proportions and would divide by zero below.
  if (sprite.size.x <= 0 || sprite.size.y <= 0) return rect;
  const float scale = std::min(rect.width / sprite.size.x, rect.height / sprite.size.y);
  const float w = sprite.size.x * scale, h = sprite.size.y * scale;
  return {rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h};
}

// Nine quads: columns and rows split at the border, corners at their pixel size
// (shrunk in proportion when the rectangle is smaller than both borders).
void AddSliced(DrawList& list, const CanvasNode& node, const Rect& rect, const Sprite& sprite, Color color) {
  const UvRect uv = UvOf(sprite);
  const SpriteBorder& b = sprite.border;
  // Borders of 20 and 20 in a width of 20 shrink by 0.5 to 10 each, so the middle column has no
  // width and is skipped below.
  const float shrinkX = b.left + b.right > rect.width && b.left + b.right > 0 ? rect.width / (b.left + b.right) : 1.0f;
  const float shrinkY = b.bottom + b.top > rect.height && b.bottom + b.top > 0 ? rect.height / (b.bottom + b.top) : 1.0f;
  const float xs[4] = {rect.x, rect.x + b.left * shrinkX, rect.x + rect.width - b.right * shrinkX, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + b.bottom * shrinkY, rect.y + rect.height - b.top * shrinkY, rect.y + rect.height};
  const auto tw = static_cast<float>(sprite.texture->width);
  const auto th = static_cast<float>(sprite.texture->height);
  // Not shrunk with the corners: the whole border art is squeezed into the smaller cell.
  const float us[4] = {uv.u0, uv.u0 + b.left / tw, uv.u1 - b.right / tw, uv.u1};
  // v runs from the top row: the bottom of the rectangle is the sprite's last rows.
  const float vs[4] = {uv.v1, uv.v1 - b.bottom / th, uv.v0 + b.top / th, uv.v0};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      if (cell.width <= 0 || cell.height <= 0) continue;
      list.AddRect(node.matrix, cell, {us[col], vs[row + 1], us[col + 1], vs[row]}, color, sprite.texture);
    }
  }
}

}  // namespace

void Image::Populate(DrawContext& context, const CanvasNode& node) const {
  const Color color = ShownColor();
  Rect rect = node.rect;
  // A sprite without a texture counts as none, and a plain coloured quad is drawn.
  const Sprite* shown = sprite && sprite->texture ? sprite.get() : nullptr;
  // Done before the fill, so fillAmount is a share of the fitted rectangle.
  if (shown != nullptr && preserveAspect && type != ImageType::Sliced) rect = Fitted(rect, *shown);
  // Without a border a sliced image falls through to one stretched quad.
  if (type == ImageType::Sliced && shown != nullptr && shown->border.any()) {
    AddSliced(context.list, node, rect, *shown, color);
    return;
  }
  UvRect uv = shown != nullptr ? UvOf(*shown) : UvRect{};
  if (type == ImageType::Filled) {
    const float f = fillAmount_;
    if (f <= 0.0f) return;
    if (fillMethod == FillMethod::Horizontal) {
      // Rectangle and texture range are cut by the same share, so the sprite is uncovered rather
      // than squashed.
      const float w = rect.width * f, du = (uv.u1 - uv.u0) * f;
      if (fillOrigin == 0) {
        rect.width = w;
        uv.u1 = uv.u0 + du;
      } else {
        rect.x += rect.width - w;
        rect.width = w;
        uv.u0 = uv.u1 - du;
      }
    } else {
      // Origin 0 keeps the bottom part, whose rows have the largest v, so v0 moves: at 0.25 it
      // ends a quarter of the range before v1.
      const float h = rect.height * f, dv = (uv.v1 - uv.v0) * f;
      if (fillOrigin == 0) {
        rect.height = h;
        uv.v0 = uv.v1 - dv;
      } else {
        rect.y += rect.height - h;
        rect.height = h;
        uv.v1 = uv.v0 + dv;
      }
    }
  }
  context.list.AddRect(node.matrix, rect, uv, color, shown != nullptr ? shown->texture : nullptr);
}

}  // namespace platform
