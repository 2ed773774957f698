#pragma once
// FontLibrary: the font faces text is drawn with, found through fontconfig and
// opened with FreeType, each with its HarfBuzz font for shaping.
//
// Every label has a chain of faces: the family it names (empty: Noto Sans), then
// Noto Sans, Noto Sans Thai, Noto Sans CJK SC and Noto Sans CJK TC, in its style
// (bold, italic). A character is drawn in the first face of the chain that has
// it; one that none has is drawn as the first face's missing-glyph box. A family
// fontconfig does not have is logged once ("font 'X' not found: ...") and left out
// of the chain; with no face at all, nothing is drawn and that is logged once.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

namespace platform {

struct FontFace {
  std::string family;
  std::string file;
  FT_Face face = nullptr;
  hb_font_t* font = nullptr;
  int pixelSize = 0;  // what the face is set to now
  bool hasBox = false;  // its glyph 0 draws a visible box

  // Sets the face (and its HarfBuzz font) to `pixels` per em.
  void SetSize(int pixels);
  bool Has(char32_t character) const { return FT_Get_Char_Index(face, character) != 0; }
};

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The faces to try, in order; empty when no font is installed at all.
  const std::vector<FontFace*>& Chain(const std::string& family, bool bold, bool italic);

 private:
  FontFace* Open(const std::string& family, bool bold, bool italic);

  FT_Library library_ = nullptr;
  std::vector<std::unique_ptr<FontFace>> faces_;
  std::map<std::tuple<std::string, bool, bool>, FontFace*> byFamily_;  // null: not installed
  std::map<std::tuple<std::string, bool, bool>, std::vector<FontFace*>> chains_;
  std::set<std::string> reported_;
};

}  // namespace platform
