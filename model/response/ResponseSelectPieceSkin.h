#pragma once
// The player after selecting a piece set (not handled by the client).
#include "model/Player.h"
#include "model/response/ResponseMessage.h"

namespace model {

class ResponseSelectPieceSkin : public ResponseMessage {
 public:
  ResponseSelectPieceSkin() = default;

  Ref<Player> responsePlayer;

  MODEL_RECORD(ResponseSelectPieceSkin, ResponseMessage, "com.orvek.tabby.game.model.response.ResponseSelectPieceSkin",
               responsePlayer)
};

}  // namespace model
