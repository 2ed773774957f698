#pragma once
// The lobby definitions: by kind name and number, and by lobby id.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/Pair.h"
#include "model/config/Config.h"
#include "model/config/Lobby.h"

namespace model {

class ConfigLobby : public Config {
 public:
  ConfigLobby() : Config(kTypeName) {}

  std::int64_t configTournamentMinLevel = 0;
  // Kind name ("NORMAL", "FRIEND", "BOT") to lobby number to lobby.
  Map<std::string, Map<std::int32_t, Ref<Lobby>>> configLobbyMap;
  // Lobby id to (kind name, lobby number).
  Map<std::string, Ref<Pair<Text, std::int32_t>>> configLobbyByID;

  // Null when the map, the kind or the number is missing.
  Ref<Lobby> GetLobby(Lobby::LobbyType lobbyType, std::int32_t lobbyNum) const;
  Ref<Lobby> GetLobby(std::string_view lobbyTypeName, std::int32_t lobbyNum) const;

  MODEL_RECORD(ConfigLobby, Config, "com.orvek.tabby.game.model.config.ConfigLobby", configTournamentMinLevel,
               configLobbyMap, configLobbyByID)
};

}  // namespace model
