#pragma once
// The login platforms bound to a player ("GUEST", "USERNAME", "FB", "APPLE"), as the
// server names them in Player.playerLoginPlatforms, and the titles the binding
// screens show for the client's vendors.
#include <string>
#include <string_view>
#include <vector>

#include "model/Player.h"

namespace lobby {

class PlayerPlatforms {
 public:
  // Compared exactly; a player without a list has none.
  static bool Has(const model::Ref<model::Player>& player, std::string_view platform);
  static std::vector<std::string> Names(const model::Ref<model::Player>& player);
  // More than one platform, or one that is not "GUEST".
  static bool IsBound(const model::Ref<model::Player>& player);
  // The server's name of a vendor: the vendor upper-cased ("fb" -> "FB").
  static std::string PlatformOf(std::string_view vendor);
  // The title a vendor is shown by ("username" -> "EMAIL", "fb" -> "FACEBOOK").
  static std::string TitleOf(std::string_view vendor);
};

}  // namespace lobby
