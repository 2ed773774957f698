/*
 * Carries one player reference as a message of its own type, told apart from similar messages by
 * the type string.
 */
#pragma once
// The renamed player.
#include "model/Player.h"
#include "model/response/ResponseMessage.h"

namespace model {

class ResponseSetName : public ResponseMessage {
 public:
  ResponseSetName() = default;

  Ref<Player> responsePlayer;

  MODEL_RECORD(ResponseSetName, ResponseMessage, "com.orvek.tabby.game.model.response.ResponseSetName",
               responsePlayer)
};

}  // namespace model
