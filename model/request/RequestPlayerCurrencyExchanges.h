#pragma once
// Asks for the store's exchanges as this player sees them.
#include "model/request/RequestMessage.h"

namespace model {

class RequestPlayerCurrencyExchanges : public RequestMessage {
 public:
  RequestPlayerCurrencyExchanges() : RequestMessage(kTypeName) {}

  MODEL_RECORD(RequestPlayerCurrencyExchanges, RequestMessage,
               "com.orvek.tabby.game.model.request.RequestPlayerCurrencyExchanges")
};

}  // namespace model
