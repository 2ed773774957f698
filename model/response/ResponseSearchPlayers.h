/*
 * Holds a list of player references as the whole content of one message; the field and the
 * MODEL_RECORD list must name the same member.
 */
#pragma once
// The players a name search found.
#include "model/response/OtherPlayer.h"
#include "model/response/ResponseMessage.h"

namespace model {

class ResponseSearchPlayers : public ResponseMessage {
 public:
  ResponseSearchPlayers() = default;

  List<Ref<OtherPlayer>> responsePlayers;

  MODEL_RECORD(ResponseSearchPlayers, ResponseMessage, "com.orvek.tabby.game.model.response.ResponseSearchPlayers",
               responsePlayers)
};

}  // namespace model
