/*
 * Reads the platform list of a player and converts the client's vendor names to the server's names
 * and to screen titles. Nothing is stored here; the queries on a player all go through Names.
 */
#include "lobby/account/PlayerPlatforms.h"

#include <algorithm>
#include <cctype>

namespace lobby {

bool PlayerPlatforms::Has(const model::Ref<model::Player>& player, std::string_view platform) {
  const std::vector<std::string> names = Names(player);
  // Case matters: "fb" does not match "FB", so a vendor has to go through PlatformOf first.
  return std::find(names.begin(), names.end(), platform) != names.end();
}

std::vector<std::string> PlayerPlatforms::Names(const model::Ref<model::Player>& player) {
  std::vector<std::string> names;
  if (!player || !player->playerLoginPlatforms) return names;
  for (const model::Text& name : *player->playerLoginPlatforms) {
    // Null entries are left out, so they do not count towards the size that IsBound looks at.
    if (name) names.push_back(*name);
  }
  return names;
}

bool PlayerPlatforms::IsBound(const model::Ref<model::Player>& player) {
  const std::vector<std::string> names = Names(player);
  // No names or just "GUEST" gives false; "FB" alone or "GUEST" with "FB" gives true.
  return names.size() > 1 || (names.size() == 1 && names.front() != "GUEST");
}

std::string PlayerPlatforms::PlatformOf(std::string_view vendor) {
  std::string platform(vendor);
  std::transform(platform.begin(), platform.end(), platform.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return platform;
}

std::string PlayerPlatforms::TitleOf(std::string_view vendor) {
  std::string lower(vendor);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Compared in lower case, so "FB" and "fb" both give "FACEBOOK"; other vendors are upper-cased,
  // as "apple" to "APPLE".
  if (lower == "username") return "EMAIL";
  if (lower == "fb") return "FACEBOOK";
  return PlatformOf(lower);
}

}  // namespace lobby
