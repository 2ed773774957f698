/*
 * A reply that carries two records, the account and the added friend; both references start null,
 * so check them before use.
 */
#pragma once
// The player with the new friend.
#include "model/OtherPlayer.h"
#include "model/Player.h"
#include "model/ResponseMessage.h"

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
