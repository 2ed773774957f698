#pragma once
// Asks for the player's recent opponents.
#include "model/request/RequestMessage.h"

namespace model {

class RequestGetRecentOpponents : public RequestMessage {
 public:
  RequestGetRecentOpponents() : RequestMessage(kTypeName) {}

  MODEL_RECORD(RequestGetRecentOpponents, RequestMessage,
               "com.orvek.tabby.game.model.request.RequestGetRecentOpponents")
};

}  // namespace model
