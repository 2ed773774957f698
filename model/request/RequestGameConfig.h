#pragma once
// Asks for the game configuration (the client never sends it).
#include "model/request/RequestMessage.h"

namespace model {

class RequestGameConfig : public RequestMessage {
 public:
  RequestGameConfig() : RequestMessage(kTypeName) {}

  MODEL_RECORD(RequestGameConfig, RequestMessage, "com.orvek.tabby.game.model.request.RequestGameConfig")
};

}  // namespace model
