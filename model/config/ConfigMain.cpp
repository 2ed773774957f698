/*
 * Works out the daily windows from the countdown and looks up a new player's reward by day, with
 * null as the answer when the data is absent.
 */
#include "model/config/ConfigMain.h"

namespace model {

Ref<DateRange> ConfigMain::GetDailyDateRange(DateTime serverTimeNow) const {
  if (!configDailyCountdown) return nullptr;
  return configDailyCountdown->GetDateRange(configDailyCountdown->GetRecurrence(serverTimeNow));
}

Ref<DateRange> ConfigMain::GetYesterdayDateRange(DateTime serverTimeNow) const {
  if (!configDailyCountdown) return nullptr;
  // One recurrence less than the current one names the window before it: if now falls in
  // recurrence 12, this asks for the range of 11.
  return configDailyCountdown->GetDateRange(configDailyCountdown->GetRecurrence(serverTimeNow) - 1);
}

List<Ref<GameCurrency>> ConfigMain::GetNewPlayerDailyReward(std::int32_t day) const {
  if (!configNewPlayerRewards) return std::nullopt;
  const auto it = configNewPlayerRewards->find(day);
  return it == configNewPlayerRewards->end() ? std::nullopt : it->second;
}

}  // namespace model
