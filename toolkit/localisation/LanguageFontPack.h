#pragma once
// LanguageFontPack: the fonts of one language, one entry per font category.
//   {"Fonts": [{"Name": "primary_no_outline", "Font": "Noto Sans", "FontMaterial": "none"}, ...]}
#include <array>
#include <string_view>

#include "platform/core/Status.h"
#include "toolkit/localisation/FontCategory.h"

namespace toolkit {

class LanguageFontPack {
 public:
  static constexpr int kFontCount = 15;

  bool RefreshFonts = false;
  std::array<FontCategory, kFontCount> Fonts;

  // Names entries 0..7 after their categories and the rest "BLANK"; clears RefreshFonts.
  void NameEntries();

  // Reads a pack file's text; more than kFontCount entries, or entries that are not
  // objects of texts, are refused.
  static platform::Status Parse(std::string_view text, LanguageFontPack& out);
};

}  // namespace toolkit
