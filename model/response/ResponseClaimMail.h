#pragma once
// The rewards of a claimed mail (not handled by the client).
#include "model/GameCurrency.h"
#include "model/Player.h"
#include "model/response/ResponseMessage.h"

namespace model {

class ResponseClaimMail : public ResponseMessage {
 public:
  ResponseClaimMail() = default;

  Ref<Player> responsePlayer;
  List<Ref<GameCurrency>> responseClaimedRewards;

  MODEL_RECORD(ResponseClaimMail, ResponseMessage, "com.orvek.tabby.game.model.response.ResponseClaimMail",
               responsePlayer, responseClaimedRewards)
};

}  // namespace model
