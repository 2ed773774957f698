/*
 * Returns the player together with a list of the currencies claimed, so one reply carries both; a
 * default-built one has a null status, which IsResponseSuccess counts as success.
 */
#pragma once
// The player after claiming today's new-player reward.
#include "model/GameCurrency.h"
#include "model/Player.h"
#include "model/response/ResponseMessage.h"

namespace model {

class ResponseClaimNewPlayerReward : public ResponseMessage {
 public:
  ResponseClaimNewPlayerReward() = default;

  Ref<Player> responsePlayer;
  List<Ref<GameCurrency>> responseClaimedRewards;

  MODEL_RECORD(ResponseClaimNewPlayerReward, ResponseMessage,
               "com.orvek.tabby.game.model.response.ResponseClaimNewPlayerReward", responsePlayer,
               responseClaimedRewards)
};

}  // namespace model
