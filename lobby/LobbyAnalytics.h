#pragma once
// The lobby's analytics events, each with the player's id as "player_id" (empty
// while no player is known).
#include <string>
#include <utility>
#include <vector>

namespace lobby {

class LobbyAnalytics {
 public:
  static void Log(std::string event, std::vector<std::pair<std::string, std::string>> parameters = {});
};

}  // namespace lobby
