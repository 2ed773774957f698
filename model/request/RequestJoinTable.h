#pragma once
// Joins a table of a lobby kind; the lobby kind travels by name.
#include <cstdint>

#include "model/config/Lobby.h"
#include "model/request/RequestMessage.h"

namespace model {

class RequestJoinTable : public RequestMessage {
 public:
  RequestJoinTable() : RequestMessage(kTypeName) {}
  // color: 1 white, 2 black, 0 no wish.
  RequestJoinTable(Lobby::LobbyType lobbyType, std::int32_t lobbyNum, std::int32_t color)
      : RequestMessage(kTypeName), requestLobbyType(lobbyType), requestLobbyNum(lobbyNum), requestColour(color) {}

  Lobby::LobbyType requestLobbyType = Lobby::LobbyType::NORMAL;
  std::int32_t requestLobbyNum = 0;
  std::int32_t requestColour = 0;

  MODEL_RECORD(RequestJoinTable, RequestMessage, "com.orvek.tabby.game.model.request.RequestJoinTable",
               requestLobbyType, requestLobbyNum, requestColour)
};

}  // namespace model
