#pragma once
// The end of a match, with its last action when there was one (a match can end
// without a final move).
#include <cstdint>
#include <utility>

#include "model/Match.h"
#include "model/Player.h"
#include "model/Table.h"
#include "model/response/ResponseMatchAction.h"
#include "model/response/ResponseMessage.h"

namespace model {

class ResponseMatchEnd : public ResponseMessage {
 public:
  // For the reader: the client itself builds one only for a local match's end.
  ResponseMatchEnd() = default;
  explicit ResponseMatchEnd(Ref<Match> responseMatch) : responseMatch(std::move(responseMatch)) {}

  Ref<ResponseMatchAction> responseMatchAction;
  Ref<Player> responsePlayer;
  Ref<Table> responseTable;
  Ref<Match> responseMatch;
  std::int32_t responseConfigVersion = 0;

  MODEL_RECORD(ResponseMatchEnd, ResponseMessage, "com.orvek.tabby.game.model.response.ResponseMatchEnd",
               responseMatchAction, responsePlayer, responseTable, responseMatch, responseConfigVersion)
};

}  // namespace model
