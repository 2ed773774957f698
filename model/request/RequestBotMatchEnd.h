#pragma once
// Reports a finished match against the engine, the whole record, for its coins.
#include <utility>

#include "model/Match.h"
#include "model/request/RequestMessage.h"

namespace model {

class RequestBotMatchEnd : public RequestMessage {
 public:
  // For the reader only: the client always builds it from a finished match.
  RequestBotMatchEnd() : RequestMessage(kTypeName) {}
  RequestBotMatchEnd(Ref<Match> requestMatch, Text requestMatchResult)
      : RequestMessage(kTypeName),
        requestMatch(std::move(requestMatch)),
        requestMatchResult(std::move(requestMatchResult)) {}

  Ref<Match> requestMatch;
  Text requestMatchResult;  // a Match::MatchResult name

  MODEL_RECORD(RequestBotMatchEnd, RequestMessage, "com.orvek.tabby.game.model.request.RequestBotMatchEnd",
               requestMatch, requestMatchResult)
};

}  // namespace model
