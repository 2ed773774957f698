#pragma once
// The game's leaderboards; only their type travels, by name, in a leaderboard request.
#include "model/codec/Model.h"

namespace model {

class TabbyLeaderboard : public Model {
 public:
  MODEL_NESTED_ENUM(LeaderboardType, NONE)

  MODEL_RECORD(TabbyLeaderboard, Model, "com.orvek.tabby.game.model.leaderboard.TabbyLeaderboard")
};

}  // namespace model
