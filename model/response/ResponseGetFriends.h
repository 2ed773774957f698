/*
 * Carries the friends as OtherPlayer entries, which hold an id, name, update date and online flag
 * rather than a whole Player.
 */
#pragma once
// The player's friends.
#include "model/response/OtherPlayer.h"
#include "model/response/ResponseMessage.h"

namespace model {

class ResponseGetFriends : public ResponseMessage {
 public:
  ResponseGetFriends() = default;

  List<Ref<OtherPlayer>> responseFriends;

  MODEL_RECORD(ResponseGetFriends, ResponseMessage, "com.orvek.tabby.game.model.response.ResponseGetFriends",
               responseFriends)
};

}  // namespace model
