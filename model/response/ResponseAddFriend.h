/*
 * Pairs the player with the added friend, who comes as the shorter OtherPlayer record; a
 * default-built reply has no "_class" or status yet.
 */
#pragma once
// The player with the new friend.
#include "model/Player.h"
#include "model/response/OtherPlayer.h"
#include "model/response/ResponseMessage.h"

namespace model {

class ResponseAddFriend : public ResponseMessage {
 public:
  ResponseAddFriend() = default;

  Ref<Player> responsePlayer;
  Ref<OtherPlayer> responseFriend;

  MODEL_RECORD(ResponseAddFriend, ResponseMessage, "com.orvek.tabby.game.model.response.ResponseAddFriend",
               responsePlayer, responseFriend)
};

}  // namespace model
