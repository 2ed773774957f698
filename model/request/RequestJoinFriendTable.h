#pragma once
// Accepts or declines a friend's table invitation; no reply class of its own.
#include <utility>

#include "model/request/RequestMessage.h"

namespace model {

class RequestJoinFriendTable : public RequestMessage {
 public:
  RequestJoinFriendTable() : RequestMessage(kTypeName) {}
  RequestJoinFriendTable(Text tableID, bool accept)
      : RequestMessage(kTypeName), requestTableID(std::move(tableID)), requestAcceptInvitation(accept) {}

  Text requestTableID;
  bool requestAcceptInvitation = false;

  MODEL_RECORD(RequestJoinFriendTable, RequestMessage, "com.orvek.tabby.game.model.request.RequestJoinFriendTable",
               requestTableID, requestAcceptInvitation)
};

}  // namespace model
