#pragma once
// Leaderboard rewards: by leaderboard name, per rank and per score reached.
#include <cstdint>
#include <string>

#include "model/GameCurrency.h"
#include "model/config/Config.h"

namespace model {

class ConfigLeaderboard : public Config {
 public:
  ConfigLeaderboard() : Config(kTypeName) {}

  Map<std::string, Map<std::int32_t, List<Ref<GameCurrency>>>> configLeaderboardRankRewards;
  Map<std::string, Map<std::int64_t, List<Ref<GameCurrency>>>> configLeaderboardScoreRewards;

  MODEL_RECORD(ConfigLeaderboard, Config, "com.orvek.tabby.game.model.config.ConfigLeaderboard",
               configLeaderboardRankRewards, configLeaderboardScoreRewards)
};

}  // namespace model
