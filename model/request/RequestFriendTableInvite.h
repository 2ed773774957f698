/*
 * Pairs one table id with a list of player ids, so several friends fit in a single request.
 */
#pragma once
// Invites friends to a table (the client sends one id).
#include <utility>

#include "model/request/RequestMessage.h"

namespace model {

class RequestFriendTableInvite : public RequestMessage {
 public:
  RequestFriendTableInvite() : RequestMessage(kTypeName) {}
  // The list parameter has the same name as the member; inside the parentheses the name means the
  // parameter, so the move takes from the argument.
  RequestFriendTableInvite(Text tableID, List<Text> requestFriendIDs)
      : RequestMessage(kTypeName), requestTableID(std::move(tableID)), requestFriendIDs(std::move(requestFriendIDs)) {}

  Text requestTableID;
  List<Text> requestFriendIDs;

  MODEL_RECORD(RequestFriendTableInvite, RequestMessage, "com.orvek.tabby.game.model.request.RequestFriendTableInvite",
               requestTableID, requestFriendIDs)
};

}  // namespace model
