/*
 * Finds a lobby in two steps, by kind name and then by number. The enum overload only turns its
 * value into the name, so both overloads share the same checks.
 */
#include "model/config/ConfigLobby.h"

namespace model {

Ref<Lobby> ConfigLobby::GetLobby(Lobby::LobbyType lobbyType, std::int32_t lobbyNum) const {
  return GetLobby(EnumName(lobbyType), lobbyNum);
}

Ref<Lobby> ConfigLobby::GetLobby(std::string_view lobbyTypeName, std::int32_t lobbyNum) const {
  if (!configLobbyMap) return nullptr;
  const auto kind = configLobbyMap->find(std::string(lobbyTypeName));
  // A kind can be present with a null inner map, which has to be caught before it is searched.
  if (kind == configLobbyMap->end() || !kind->second) return nullptr;
  const auto lobby = kind->second->find(lobbyNum);
  return lobby == kind->second->end() ? nullptr : lobby->second;
}

}  // namespace model
