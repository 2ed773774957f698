/*
 * Finds font files through fontconfig, opens them with FreeType and HarfBuzz, and builds the
 * fallback chains text is drawn with. Chain asks Open for each family, and both cache their
 * results by family and style. The faces belong to faces_; the caches hold plain pointers to them,
 * valid as long as the library object lives. Failures pass through reported_, so each is logged
 * once.
 */
#include "platform/render/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <hb-ft.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr const char* kDefaultFamily = "Noto Sans";
constexpr const char* kFallbacks[] = {"Noto Sans", "Noto Sans Thai", "Noto Sans CJK SC", "Noto Sans CJK TC"};

// Takes copies, since both are lowered in place; "noto sans" and "Noto Sans" count as the same
// family.
bool SameFamily(std::string a, std::string b) {
  auto lower = [](std::string& s) { std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); }); };
  lower(a);
  lower(b);
  return a == b;
}

// fontconfig's best match for the family; it substitutes another family when it
// has none, so the match is only taken when one of its families is the one asked.
bool Locate(const std::string& family, bool bold, bool italic, std::string& file, int& index) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // fontconfig needs both substitutions done on the pattern before FcFontMatch, or the match can
  // be wrong.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return false;
  bool found = false;
  FcChar8* name = nullptr;
  // A font may list several family names, so each is compared until fontconfig reports no more.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (SameFamily(reinterpret_cast<const char*>(name), family)) found = true;
  }
  FcChar8* path = nullptr;
  if (found && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    // The path belongs to the match, so it is copied before the match is destroyed.
    file = reinterpret_cast<const char*>(path);
    // The index picks one face out of a collection file that holds several.
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  } else {
    found = false;
  }
  FcPatternDestroy(match);
  return found;
}

}  // namespace

void FontFace::SetSize(int pixels) {
  if (pixels == pixelSize) return;
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
  // HarfBuzz keeps its own scale taken from the face; without this call it would go on shaping at
  // the old size.
  hb_ft_font_changed(font);
  pixelSize = pixels;
}

FontLibrary::FontLibrary() {
  if (FT_Init_FreeType(&library_) != 0) {
    library_ = nullptr;
    Log::Error("text: FreeType cannot start; labels draw nothing");
  }
  FcInit();
}

FontLibrary::~FontLibrary() {
  // Each HarfBuzz font refers to its FreeType face and goes first; the faces must go before the
  // FreeType library that owns them.
  for (auto& face : faces_) {
    hb_font_destroy(face->font);
    FT_Done_Face(face->face);
  }
  if (library_ != nullptr) FT_Done_FreeType(library_);
}

FontFace* FontLibrary::Open(const std::string& family, bool bold, bool italic) {
  const auto key = std::make_tuple(family, bold, italic);
  // A stored null counts as found too: that lookup has failed before and is not tried again.
  if (auto found = byFamily_.find(key); found != byFamily_.end()) return found->second;
  FontFace* opened = nullptr;
  std::string file;
  int index = 0;
  if (library_ != nullptr && Locate(family, bold, italic, file, index)) {
    FT_Face face = nullptr;
    if (FT_New_Face(library_, file.c_str(), index, &face) == 0) {
      auto entry = std::make_unique<FontFace>();
      entry->family = family;
      entry->file = file;
      entry->face = face;
      entry->font = hb_ft_font_create_referenced(face);
      // The face needs a size before glyph 0 can be loaded and scaled below.
      entry->SetSize(32);
      // A face whose glyph 0 has no outline would leave missing characters blank.
      entry->hasBox = FT_Load_Glyph(face, 0, FT_LOAD_NO_BITMAP) == 0 && face->glyph->outline.n_points > 0;
      opened = entry.get();
      faces_.push_back(std::move(entry));
    } else if (reported_.insert(file).second) {
      Log::Error("font '" + family + "': cannot open " + file);
    }
  } else if (reported_.insert(family).second) {
    Log::Error("font '" + family + "' not found: fontconfig has no face of that family (fonts-noto-core and " +
               "fonts-noto-cjk hold the game's fonts)");
  }
  // Stored under the requested style, so a missing bold face does not hide a regular one.
  byFamily_[key] = opened;
  return opened;
}

const std::vector<FontFace*>& FontLibrary::Chain(const std::string& family, bool bold, bool italic) {
  const std::string first = family.empty() ? kDefaultFamily : family;
  const auto key = std::make_tuple(first, bold, italic);
  if (auto found = chains_.find(key); found != chains_.end()) return found->second;
  std::vector<FontFace*> chain;
  auto add = [&](const std::string& name) {
    FontFace* face = Open(name, bold, italic);
    // With "Noto Sans" as the first family, the same fallback returns the same pointer and is not
    // added twice.
    if (face != nullptr && std::find(chain.begin(), chain.end(), face) == chain.end()) chain.push_back(face);
  };
  add(first);
  for (const char* fallback : kFallbacks) add(fallback);
  if (chain.empty() && reported_.insert("<none>").second) {
    Log::Error("text: no font face could be opened; labels draw nothing");
  }
  // Adding to a std::map does not move its elements, so references returned earlier stay valid.
  return chains_.emplace(key, std::move(chain)).first->second;
}

}  // namespace platform
