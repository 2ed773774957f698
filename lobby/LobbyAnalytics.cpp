/*
 * Appends the id to its own copy of the parameters, so the caller's list stays as it was; a player
 * without an id is logged with an empty one.
 */
#include "lobby/LobbyAnalytics.h"

#include "net/OuterGameOptions.h"
#include "platform/services/Analytics.h"

namespace lobby {

void LobbyAnalytics::Log(std::string event, std::vector<std::pair<std::string, std::string>> parameters) {
  const auto& player = net::OuterGameOptions::Player;
  parameters.emplace_back("player_id", player ? player->_id.value_or("") : std::string());
  platform::Analytics::Current().LogEvent({std::move(event), std::move(parameters)});
}

}  // namespace lobby
