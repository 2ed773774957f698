/*
 * Looks glyphs up in a map and, on a miss, has FreeType draw the glyph and copies its pixels into
 * the last texture page. The shelf position and page list carry over from one miss to the next, so
 * only the newest page gains glyphs.
 */
#include "platform/render/GlyphAtlas.h"

#include <algorithm>

#include "platform/render/FontLibrary.h"

namespace platform {

const AtlasGlyph& GlyphAtlas::Get(unsigned glyphIndex) {
  // References handed out stay good as the map grows, because a rehash of unordered_map does not
  // move its elements. A glyph that failed to load or is blank is cached too, so it is not tried
  // again.
  if (auto found = glyphs_.find(glyphIndex); found != glyphs_.end()) return found->second;
  return glyphs_.emplace(glyphIndex, Render(glyphIndex)).first->second;
}

AtlasGlyph GlyphAtlas::Render(unsigned glyphIndex) {
  AtlasGlyph glyph;
  face_.SetSize(pixelSize_);
  if (FT_Load_Glyph(face_.face, glyphIndex, FT_LOAD_RENDER) != 0) return glyph;
  const FT_GlyphSlot slot = face_.face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  const int w = static_cast<int>(bitmap.width);
  const int h = static_cast<int>(bitmap.rows);
  if (w == 0 || h == 0 || w + 2 > kPageSize || h + 2 > kPageSize) return glyph;
  // One pixel of padding around each glyph keeps filtering from bleeding neighbours in.
  if (shelfX_ + w + 2 > kPageSize) {
    shelfX_ = 0;
    shelfY_ += shelfHeight_;
    shelfHeight_ = 0;
  }
  // Tested after the wrap above, since the new shelf may start too low on the page for this glyph.
  if (pages_.empty() || shelfY_ + h + 2 > kPageSize) {
    auto page = std::make_shared<Texture>();
    page->name = "glyphs";
    page->width = page->height = kPageSize;
    page->pixels.assign(static_cast<std::size_t>(kPageSize) * kPageSize * 4, 0);
    pages_.push_back(std::move(page));
    shelfX_ = shelfY_ = shelfHeight_ = 0;
  }
  Texture& page = *pages_.back();
  auto& pixels = page.pixels;
  const int x0 = shelfX_ + 1, y0 = shelfY_ + 1;
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y0 + y) * kPageSize + static_cast<std::size_t>(x0 + x)) * 4;
      // Mono bitmaps pack eight pixels to a byte, highest bit first: x = 10 is bit 5 of byte 1.
      const std::uint8_t coverage =
          bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0) : row[x];
      p[0] = p[1] = p[2] = 255;
      p[3] = coverage;
    }
  }
  ++page.version;
  // A 10 x 20 glyph on a fresh page has its corners at (1, 1) and (11, 21), and leaves shelfX_ at
  // 12 and shelfHeight_ at 22.
  shelfX_ += w + 2;
  shelfHeight_ = std::max(shelfHeight_, h + 2);
  constexpr float size = kPageSize;
  glyph.page = pages_.back();
  glyph.uv = {x0 / size, y0 / size, (x0 + w) / size, (y0 + h) / size};
  glyph.left = static_cast<float>(slot->bitmap_left);
  glyph.top = static_cast<float>(slot->bitmap_top);
  glyph.width = static_cast<float>(w);
  glyph.height = static_cast<float>(h);
  return glyph;
}

}  // namespace platform
