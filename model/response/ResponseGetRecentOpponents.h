/*
 * Has the same shape as the friends reply, a list of OtherPlayer entries, but travels under its
 * own type name and field name.
 */
#pragma once
// The player's recent opponents.
#include "model/response/OtherPlayer.h"
#include "model/response/ResponseMessage.h"

namespace model {

class ResponseGetRecentOpponents : public ResponseMessage {
 public:
  ResponseGetRecentOpponents() = default;

  List<Ref<OtherPlayer>> responseOpponents;

  MODEL_RECORD(ResponseGetRecentOpponents, ResponseMessage,
               "com.orvek.tabby.game.model.response.ResponseGetRecentOpponents", responseOpponents)
};

}  // namespace model
