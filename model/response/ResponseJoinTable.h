#pragma once
// The table joined; its match once it has started.
#include "model/Match.h"
#include "model/Player.h"
#include "model/Table.h"
#include "model/response/ResponseMessage.h"

namespace model {

class ResponseJoinTable : public ResponseMessage {
 public:
  ResponseJoinTable() = default;

  Ref<Player> responsePlayer;
  Ref<Table> responseTable;
  Ref<Match> responseMatch;

  MODEL_RECORD(ResponseJoinTable, ResponseMessage, "com.orvek.tabby.game.model.response.ResponseJoinTable",
               responsePlayer, responseTable, responseMatch)
};

}  // namespace model
