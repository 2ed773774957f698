/*
 * Converts languages to their names and back through one array indexed by the enum's value.
 */
#pragma once
// The table's languages; each name is its column header.
#include <array>
#include <optional>
#include <string_view>

namespace toolkit {

enum class Loc_Languages { loc_en = 0, loc_cn = 1, loc_tw = 2, loc_th = 3 };

// Must keep the enum's order: loc_tw is 2, so it stands third.
inline constexpr std::array<std::string_view, 4> kLanguageNames = {"loc_en", "loc_cn", "loc_tw", "loc_th"};

inline std::string_view LanguageName(Loc_Languages language) { return kLanguageNames[static_cast<int>(language)]; }

// Compares exactly, so "loc_EN" gives no value.
inline std::optional<Loc_Languages> LanguageFromName(std::string_view name) {
  for (std::size_t i = 0; i < kLanguageNames.size(); ++i) {
    if (kLanguageNames[i] == name) return static_cast<Loc_Languages>(i);
  }
  return std::nullopt;
}

}  // namespace toolkit
