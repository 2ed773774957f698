#pragma once
// Asks for the player's friends.
#include "model/request/RequestMessage.h"

namespace model {

class RequestGetFriends : public RequestMessage {
 public:
  RequestGetFriends() : RequestMessage(kTypeName) {}

  MODEL_RECORD(RequestGetFriends, RequestMessage, "com.orvek.tabby.game.model.request.RequestGetFriends")
};

}  // namespace model
