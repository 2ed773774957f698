/*
 * Carries a single id to the server. The default constructor leaves that id null, while the other
 * one moves it in from the caller.
 */
#pragma once
// Adds a friend by player id.
#include <utility>

#include "model/request/RequestMessage.h"

namespace model {

class RequestAddFriend : public RequestMessage {
 public:
  RequestAddFriend() : RequestMessage(kTypeName) {}
  explicit RequestAddFriend(Text friendID)
      : RequestMessage(kTypeName), requestFriendID(std::move(friendID)) {}

  Text requestFriendID;

  MODEL_RECORD(RequestAddFriend, RequestMessage, "com.orvek.tabby.game.model.request.RequestAddFriend",
               requestFriendID)
};

}  // namespace model
