#pragma once
// GlyphAtlas: the rasterised glyphs of one face at one pixel size, packed in
// rows ("shelves") into 1024 x 1024 texture pages (white, coverage in alpha). A
// glyph is rendered by FreeType the first time it is drawn; a full page starts
// another.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/content/Texture.h"
#include "platform/ui/DrawList.h"

namespace platform {

struct FontFace;

struct AtlasGlyph {
  std::shared_ptr<const Texture> page;  // null: nothing to draw (a space)
  UvRect uv;
  float left = 0, top = 0;  // the bitmap's offset from the pen, y up
  float width = 0, height = 0;
};

class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;
  GlyphAtlas(FontFace& face, int pixelSize) : face_(face), pixelSize_(pixelSize) {}

  const AtlasGlyph& Get(unsigned glyphIndex);
  std::size_t pageCount() const { return pages_.size(); }

 private:
  AtlasGlyph Render(unsigned glyphIndex);
  FontFace& face_;
  int pixelSize_;
  std::vector<std::shared_ptr<Texture>> pages_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  std::unordered_map<unsigned, AtlasGlyph> glyphs_;
};

}  // namespace platform
