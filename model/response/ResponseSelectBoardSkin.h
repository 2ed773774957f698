#pragma once
// The player after selecting a board (not handled by the client).
#include "model/Player.h"
#include "model/response/ResponseMessage.h"

namespace model {

class ResponseSelectBoardSkin : public ResponseMessage {
 public:
  ResponseSelectBoardSkin() = default;

  Ref<Player> responsePlayer;

  MODEL_RECORD(ResponseSelectBoardSkin, ResponseMessage, "com.orvek.tabby.game.model.response.ResponseSelectBoardSkin",
               responsePlayer)
};

}  // namespace model
