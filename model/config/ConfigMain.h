#pragma once
// The main section: version, the daily window and the new-player and binding rewards.
#include <cstdint>

#include "model/GameCurrency.h"
#include "model/config/Config.h"
#include "model/time/Countdown.h"
#include "model/time/DateRange.h"

namespace model {

class ConfigMain : public Config {
 public:
  ConfigMain() : Config(kTypeName) {}

  std::int32_t configVersion = 0;
  std::int32_t configCohort = 0;
  Ref<Countdown> configDailyCountdown;
  // Day number (from 1) to that day's rewards.
  Map<std::int32_t, List<Ref<GameCurrency>>> configNewPlayerRewards;
  List<Ref<GameCurrency>> configBindAccountRewards;

  // Today's daily window, and the one before it; null without a countdown or window.
  Ref<DateRange> GetDailyDateRange(DateTime serverTimeNow) const;
  Ref<DateRange> GetYesterdayDateRange(DateTime serverTimeNow) const;
  // The rewards of that day; null when the map or the day is missing.
  List<Ref<GameCurrency>> GetNewPlayerDailyReward(std::int32_t day) const;

  MODEL_RECORD(ConfigMain, Config, "com.orvek.tabby.game.model.config.ConfigMain", configVersion, configCohort,
               configDailyCountdown, configNewPlayerRewards, configBindAccountRewards)
};

}  // namespace model
