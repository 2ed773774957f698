#pragma once
// Buys an exchange; with the store receipt for a purchase with money.
#include <utility>

#include "model/request/RequestMessage.h"

namespace model {

class RequestExchangeCurrency : public RequestMessage {
 public:
  RequestExchangeCurrency() : RequestMessage(kTypeName) {}
  RequestExchangeCurrency(Text exchangeID, Text iapReceipt)
      : RequestMessage(kTypeName), requestExchangeID(std::move(exchangeID)), requestIAPReceipt(std::move(iapReceipt)) {}

  Text requestExchangeID;
  Text requestIAPReceipt;

  MODEL_RECORD(RequestExchangeCurrency, RequestMessage, "com.orvek.tabby.game.model.request.RequestExchangeCurrency",
               requestExchangeID, requestIAPReceipt)
};

}  // namespace model
