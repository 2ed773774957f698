/*
 * Builds a filled-in match action: the base constructor sets the type name and a new request id,
 * while the timeout flag keeps its false default.
 */
#include "model/request/RequestMatchAction.h"

namespace model {

RequestMatchAction::RequestMatchAction(Text matchID, Text promptID, Text action, std::int32_t moveIndex,
                                       Text promotion)
    : RequestMessage(kTypeName),
      requestMatchID(std::move(matchID)),
      requestPromptID(std::move(promptID)),
      requestActionAction(std::move(action)),
      requestMoveIndex(moveIndex),
      requestPromotion(std::move(promotion)) {}

}  // namespace model
