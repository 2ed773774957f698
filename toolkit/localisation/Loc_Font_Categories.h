/*
 * Ties each font category to its text name by position, so scene data can name a category and code
 * can turn it back into text.
 */
#pragma once
// The font categories a localised label may ask for; BLANK keeps the label's own font.
#include <array>
#include <optional>
#include <string_view>

namespace toolkit {

enum class Loc_Font_Categories {
  primary_no_outline = 0,
  primary_black_outline = 1,
  gold_outline = 2,
  blue_outline = 3,
  no_outline = 4,
  secondary_no_outline = 5,
  secondary_black_outline = 6,
  CorvelOutline = 7,
  BLANK = 8,
};

// Indexed by enum value, so order and length must follow the enum: gold_outline is 2 and stands
// third.
inline constexpr std::array<std::string_view, 9> kFontCategoryNames = {
    "primary_no_outline",      "primary_black_outline", "gold_outline", "blue_outline", "no_outline",
    "secondary_no_outline", "secondary_black_outline", "CorvelOutline", "BLANK"};

inline std::string_view FontCategoryName(Loc_Font_Categories category) {
  return kFontCategoryNames[static_cast<int>(category)];
}

// The match is exact, including case; an unknown name gives no value rather than BLANK.
inline std::optional<Loc_Font_Categories> FontCategoryFromName(std::string_view name) {
  for (std::size_t i = 0; i < kFontCategoryNames.size(); ++i) {
    if (kFontCategoryNames[i] == name) return static_cast<Loc_Font_Categories>(i);
  }
  return std::nullopt;
}

}  // namespace toolkit
