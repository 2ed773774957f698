#pragma once
// The server refuses a request of a client that is not logged in.
#include "model/response/ResponseMessage.h"

namespace model {

class ResponseUnauthorized : public ResponseMessage {
 public:
  ResponseUnauthorized() = default;

  MODEL_RECORD(ResponseUnauthorized, ResponseMessage, "com.orvek.game.model.response.ResponseUnauthorized")
};

}  // namespace model
