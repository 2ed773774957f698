/*
 * Plain data with no logic of its own, moved to and from JSON by the codec.
 */
#pragma once
// One player's line of a leaderboard.
#include <cstdint>
#include <string>

#include "model/codec/Model.h"

namespace model {

class LeaderboardPlayer : public Model {
 public:
  LeaderboardPlayer() = default;

  Text _id;
  Text playerName;
  Text playerAvatar;
  bool excluded = false;
  Map<std::string, JsonValue> playerData;
  // A newly constructed line holds -1 here, so users must expect a negative rank.
  std::int32_t leaderboardRank = -1;
  std::int64_t leaderboardScore = 0;
  std::int64_t leaderboardNextRankScore = -1;
  OptDate leaderboardUpdated;

  // A field added above has to be listed here too.
  MODEL_RECORD(LeaderboardPlayer, Model, "com.orvek.common.model.leaderboard.LeaderboardPlayer", _id, playerName,
               playerAvatar, excluded, playerData, leaderboardRank, leaderboardScore, leaderboardNextRankScore,
               leaderboardUpdated)
};

}  // namespace model
