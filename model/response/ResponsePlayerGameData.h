/*
 * Bundles references to three model objects into one message and adds no behaviour of its own. A
 * new field has to be named in the MODEL_RECORD list as well.
 */
#pragma once
// The player, the table and the match.
#include "model/Match.h"
#include "model/Player.h"
#include "model/Table.h"
#include "model/response/ResponseMessage.h"

namespace model {

class ResponsePlayerGameData : public ResponseMessage {
 public:
  ResponsePlayerGameData() = default;

  Ref<Player> responsePlayer;
  Ref<Table> responseTable;
  Ref<Match> responseMatch;

  MODEL_RECORD(ResponsePlayerGameData, ResponseMessage, "com.orvek.tabby.game.model.response.ResponsePlayerGameData",
               responsePlayer, responseTable, responseMatch)
};

}  // namespace model
