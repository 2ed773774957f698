/*
 * Carries the player and the table as two separate records in one reply; a default-built one has
 * no "_class" or status yet.
 */
#pragma once
// The player and the table left.
#include "model/Player.h"
#include "model/Table.h"
#include "model/response/ResponseMessage.h"

namespace model {

class ResponseLeaveTable : public ResponseMessage {
 public:
  ResponseLeaveTable() = default;

  Ref<Player> responsePlayer;
  Ref<Table> responseTable;

  MODEL_RECORD(ResponseLeaveTable, ResponseMessage, "com.orvek.tabby.game.model.response.ResponseLeaveTable",
               responsePlayer, responseTable)
};

}  // namespace model
