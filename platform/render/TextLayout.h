#pragma once
// TextLayout: the text back end of the window (a TextRenderer). A label's styled
// runs are split by font face (FontLibrary's chain, per character), shaped by
// HarfBuzz (Thai marks and ligatures, kerning), broken into lines and aligned in
// the label's rectangle, and drawn as glyph quads from the GlyphAtlas of each
// face and size.
//
// Lines break at '\n', and when wordWrap is on and a line would overflow: after a
// space, or between characters of Chinese and Thai text (written without spaces);
// a word longer than the line breaks where it overflows. Sizes are canvas units,
// rendered at one pixel per unit (the display's own resolution).
//
// The caret stops come from the same layout: each cluster's pen position, so a
// caret stands where the shaped text has its boundaries (Thai marks stay on their
// base, a ligature is one stop).
//
// A layout is kept per label until its text, style or rectangle changes, so a
// label that stays the same is not shaped again each frame; one not drawn in a
// frame is forgotten at its end.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/FontLibrary.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/ui/TextRenderer.h"

namespace platform {

class TextLayout final : public TextRenderer {
 public:
  // One glyph quad in the label's own units.
  struct Quad {
    std::shared_ptr<const Texture> page;  // null: a plain quad (the drawn box of a missing glyph)
    Rect rect;
    UvRect uv;
    Color color;
  };
  struct Result {
    std::vector<Quad> quads;
    std::vector<CaretStop> carets;
    int lines = 0;
  };

  void Draw(const Label& label, const CanvasNode& node, float groupAlpha, DrawList& list) override;
  std::vector<CaretStop> CaretStops(const Label& label, const Rect& rect) override;
  void EndFrame() override;
  // The layout of `label` in `rect` (its own units), without drawing.
  const Result& Layout(const Label& label, const Rect& rect);

 private:
  struct Cached {
    std::string key;
    Result result;
    bool used = false;
  };
  Result Compute(const Label& label, const Rect& rect);
  GlyphAtlas& AtlasFor(FontFace& face, int pixelSize);

  FontLibrary fonts_;
  std::map<std::pair<FontFace*, int>, std::unique_ptr<GlyphAtlas>> atlases_;
  std::unordered_map<const Label*, Cached> cache_;
};

}  // namespace platform
