#pragma once
// The end of a match against the engine: the coins it gave.
#include <cstdint>

#include "model/GameCurrency.h"
#include "model/Match.h"
#include "model/Player.h"
#include "model/response/ResponseMessage.h"

namespace model {

class ResponseBotMatchEnd : public ResponseMessage {
 public:
  ResponseBotMatchEnd() = default;

  Ref<Player> responsePlayer;
  Ref<Match> responseMatch;
  List<Ref<GameCurrency>> responseCurrenciesGained;
  std::int32_t responseConfigVersion = 0;

  MODEL_RECORD(ResponseBotMatchEnd, ResponseMessage, "com.orvek.tabby.game.model.response.ResponseBotMatchEnd",
               responsePlayer, responseMatch, responseCurrenciesGained, responseConfigVersion)
};

}  // namespace model
