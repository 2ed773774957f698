#pragma once
// The player after setting the token (not handled by the client).
#include "model/Player.h"
#include "model/response/ResponseMessage.h"

namespace model {

class ResponseSetFCMToken : public ResponseMessage {
 public:
  ResponseSetFCMToken() = default;

  Ref<Player> responsePlayer;

  MODEL_RECORD(ResponseSetFCMToken, ResponseMessage, "com.orvek.tabby.game.model.response.ResponseSetFCMToken",
               responsePlayer)
};

}  // namespace model
