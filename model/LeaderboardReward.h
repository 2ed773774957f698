#pragma once
// The rewards a leaderboard line earned, and whether they were given.
#include "model/GameCurrency.h"
#include "model/LeaderboardPlayer.h"
#include "model/codec/Model.h"

namespace model {

class LeaderboardReward : public Model {
 public:
  Text _id;
  Ref<LeaderboardPlayer> leaderboardPlayer;
  List<Ref<GameCurrency>> leaderboardRankRewards;
  List<Ref<GameCurrency>> leaderboardScoreRewards;
  bool rewardsGiven = false;
  OptDate rewardsGivenDate;

  MODEL_RECORD(LeaderboardReward, Model, "com.orvek.tabby.game.model.leaderboard.LeaderboardReward", _id,
               leaderboardPlayer, leaderboardRankRewards, leaderboardScoreRewards, rewardsGiven, rewardsGivenDate)
};

}  // namespace model
