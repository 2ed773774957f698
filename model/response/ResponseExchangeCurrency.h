#pragma once
// A purchase: the player after it and what it gave.
#include "model/GameCurrency.h"
#include "model/Player.h"
#include "model/response/ResponseMessage.h"

namespace model {

class ResponseExchangeCurrency : public ResponseMessage {
 public:
  ResponseExchangeCurrency() = default;

  Ref<Player> responsePlayer;
  List<Ref<GameCurrency>> responseObtainedCurrencies;

  MODEL_RECORD(ResponseExchangeCurrency, ResponseMessage,
               "com.orvek.tabby.game.model.response.ResponseExchangeCurrency", responsePlayer,
               responseObtainedCurrencies)
};

}  // namespace model
