#pragma once
// The store's exchanges as this player sees them: the available ones and those
// cooling down after a purchase.
#include <cstdint>

#include "model/config/ConfigCurrency.h"
#include "model/response/ResponseMessage.h"

namespace model {

class ResponsePlayerCurrencyExchanges : public ResponseMessage {
 public:
  // One offer with this player's standing; a plain record, not a Model.
  struct PlayerExchange {
    Ref<ConfigCurrency::Exchange> exchange;
    std::int32_t purchaseRemaining = 0;
    OptDate expiry;
    OptDate cooldown;  // when it can be bought again
    MODEL_VALUE_RECORD(PlayerExchange, exchange, purchaseRemaining, expiry, cooldown)
  };

  ResponsePlayerCurrencyExchanges() = default;

  List<Ref<PlayerExchange>> responsePlayerExchanges;
  List<Ref<PlayerExchange>> responsePlayerExchangesOnCooldown;

  MODEL_RECORD(ResponsePlayerCurrencyExchanges, ResponseMessage,
               "com.orvek.tabby.game.model.response.ResponsePlayerCurrencyExchanges", responsePlayerExchanges,
               responsePlayerExchangesOnCooldown)
};

// The name other code uses for it.
using PlayerExchange = ResponsePlayerCurrencyExchanges::PlayerExchange;

}  // namespace model
