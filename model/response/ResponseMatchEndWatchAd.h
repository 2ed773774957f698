#pragma once
// The reward of watching an ad after a match.
#include "model/GameCurrency.h"
#include "model/Player.h"
#include "model/response/ResponseMessage.h"

namespace model {

class ResponseMatchEndWatchAd : public ResponseMessage {
 public:
  ResponseMatchEndWatchAd() = default;

  Ref<Player> responsePlayer;
  Ref<GameCurrency> responseReward;

  MODEL_RECORD(ResponseMatchEndWatchAd, ResponseMessage, "com.orvek.tabby.game.model.response.ResponseMatchEndWatchAd",
               responsePlayer, responseReward)
};

}  // namespace model
