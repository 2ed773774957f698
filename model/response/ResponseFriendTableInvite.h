#pragma once
// The inviter's reply lists the ids invited; the invitee's push names the inviter.
#include "model/response/OtherPlayer.h"
#include "model/response/ResponseMessage.h"

namespace model {

class ResponseFriendTableInvite : public ResponseMessage {
 public:
  ResponseFriendTableInvite() = default;

  List<Text> responseSuccessfulInvites;
  Ref<OtherPlayer> responseFriend;
  Text responseLobbyID;
  Text responseTableID;

  MODEL_RECORD(ResponseFriendTableInvite, ResponseMessage,
               "com.orvek.tabby.game.model.response.ResponseFriendTableInvite", responseSuccessfulInvites,
               responseFriend, responseLobbyID, responseTableID)
};

}  // namespace model
