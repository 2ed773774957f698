/*
 * Adds the player's id and coin balance to an event and sends it to the analytics service.
 */
#include "lobby/store/StoreAnalytics.h"

#include "net/OuterGameOptions.h"
#include "platform/services/Analytics.h"

namespace lobby {

void StoreAnalytics::Log(std::string event, std::vector<std::pair<std::string, std::string>> parameters) {
  const auto& player = net::OuterGameOptions::Player;
  // Without a player the id is empty and the balance 0, so each event still ends with the same
  // three parameters.
  parameters.emplace_back("player_id", player ? player->_id.value_or("") : std::string());
  parameters.emplace_back(kCurrencyParameter, std::to_string(player ? player->playerCoins : 0));
  parameters.emplace_back(kVirtualCurrencyParameter, kVirtualCurrencyName);
  platform::Analytics::Current().LogEvent({std::move(event), std::move(parameters)});
}

}  // namespace lobby
