#pragma once
// A match action: a move (by its index in the prompt's list), a resignation or an undo.
#include <cstdint>

#include "model/request/RequestMessage.h"

namespace model {

class RequestMatchAction : public RequestMessage {
 public:
  RequestMatchAction() : RequestMessage(kTypeName) {}
  RequestMatchAction(Text matchID, Text promptID, Text action, std::int32_t moveIndex, Text promotion);

  bool requestTimeoutAction = false;
  Text requestMatchID;
  Text requestPromptID;
  Text requestActionAction;  // a Match::Action name
  std::int32_t requestMoveIndex = 0;  // -1 for actions without a move
  Text requestPromotion;

  MODEL_RECORD(RequestMatchAction, RequestMessage, "com.orvek.tabby.game.model.request.RequestMatchAction",
               requestTimeoutAction, requestMatchID, requestPromptID, requestActionAction, requestMoveIndex,
               requestPromotion)
};

}  // namespace model
