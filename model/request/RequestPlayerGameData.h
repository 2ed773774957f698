#pragma once
// Asks for the player, table and match.
#include "model/request/RequestMessage.h"

namespace model {

class RequestPlayerGameData : public RequestMessage {
 public:
  RequestPlayerGameData() : RequestMessage(kTypeName) {}

  MODEL_RECORD(RequestPlayerGameData, RequestMessage, "com.orvek.tabby.game.model.request.RequestPlayerGameData")
};

}  // namespace model
