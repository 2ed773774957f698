/*
 * Reads a font pack from JSON text and gives the entries their standard names. Parse fills a local
 * pack and hands it over only at the end, so a refused text leaves the caller's pack as it was.
 */
#include "toolkit/localisation/LanguageFontPack.h"

#include <nlohmann/json.hpp>

#include "toolkit/localisation/Loc_Font_Categories.h"

namespace toolkit {

void LanguageFontPack::NameEntries() {
  for (int i = 0; i < kFontCount; ++i) {
    // CorvelOutline is 7, so entries 8 to 14 become "BLANK"; the bound also keeps the index inside
    // the name table, which is shorter than the pack.
    Fonts[static_cast<std::size_t>(i)].Name =
        i <= static_cast<int>(Loc_Font_Categories::CorvelOutline)
            ? std::string(FontCategoryName(static_cast<Loc_Font_Categories>(i)))
            : "BLANK";
  }
  RefreshFonts = false;
}

platform::Status LanguageFontPack::Parse(std::string_view text, LanguageFontPack& out) {
  const auto fail = [](const std::string& why) { return platform::Status::Error("LOC_BAD_FONT_PACK", why); };
  // The false turns exceptions off; malformed text comes back as a discarded value, tested next.
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object() || !document.contains("Fonts") ||
      !document["Fonts"].is_array()) {
    return fail("a font pack is an object with a \"Fonts\" list");
  }
  const auto& fonts = document["Fonts"];
  if (fonts.size() > static_cast<std::size_t>(kFontCount)) {
    return fail("a font pack holds at most " + std::to_string(kFontCount) + " fonts");
  }
  LanguageFontPack pack;
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    const auto& entry = fonts[i];
    if (!entry.is_object()) return fail("font " + std::to_string(i) + " is not an object");
    FontCategory& font = pack.Fonts[i];
    for (auto [field, target] : {std::pair{"Name", &font.Name}, std::pair{"Font", &font.Font},
                                 std::pair{"FontMaterial", &font.FontMaterial}}) {
      // An absent field keeps its default, "BLANK" for the name and empty for the other two.
      if (!entry.contains(field)) continue;
      if (!entry[field].is_string()) return fail("font " + std::to_string(i) + ": \"" + field + "\" is not a text");
      *target = entry[field].get<std::string>();
    }
  }
  out = std::move(pack);
  return {};
}

}  // namespace toolkit
