#pragma once
// Which player a login belongs to: the compressed text of that Player, or null.
#include "model/response/ResponseMessage.h"

namespace model {

class ResponseCheckLogin : public ResponseMessage {
 public:
  ResponseCheckLogin() = default;

  Text responsePlayerData;

  MODEL_RECORD(ResponseCheckLogin, ResponseMessage, "com.orvek.game.model.response.ResponseCheckLogin",
               responsePlayerData)
};

}  // namespace model
