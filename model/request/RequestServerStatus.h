#pragma once
// Asks for the server status; sent on every connection, before any login.
#include "model/request/RequestMessage.h"

namespace model {

class RequestServerStatus : public RequestMessage {
 public:
  RequestServerStatus() : RequestMessage(kTypeName) {}

  MODEL_RECORD(RequestServerStatus, RequestMessage, "com.orvek.game.model.request.RequestServerStatus")
};

}  // namespace model
