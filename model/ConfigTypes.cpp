// The configuration sections and the records of the configuration, the time windows,
// the seasons and the leaderboards, under their full type names. One line per class.
#include "model/ConfigCurrency.h"
#include "model/ConfigEvent.h"
#include "model/ConfigLeaderboard.h"
#include "model/ConfigLevel.h"
#include "model/ConfigLobby.h"
#include "model/ConfigMain.h"
#include "model/ConfigServerStatus.h"
#include "model/Countdown.h"
#include "model/DateRange.h"
#include "model/Event.h"
#include "model/EventDateRange.h"
#include "model/GameConfig.h"
#include "model/LeaderboardPlayer.h"
#include "model/LeaderboardReward.h"
#include "model/MultiCountdown.h"
#include "model/SeasonCounter.h"
#include "model/TabbyLeaderboard.h"
#include "model/TypeRegistry.h"

namespace model {

// Each call passes the class as a template argument and no object, so the registry must be handed
// in by the caller and is the only thing changed here.
void RegisterConfigTypes(TypeRegistry& registry) {
  registry.Register<ConfigCurrency>();
  // Nested records have a line of their own beside the class that encloses them.
  registry.Register<ConfigCurrency::Exchange>();
  registry.Register<ConfigEvent>();
  registry.Register<ConfigLeaderboard>();
  registry.Register<ConfigLevel>();
  registry.Register<ConfigLevel::LevelProperties>();
  registry.Register<ConfigLobby>();
  registry.Register<ConfigMain>();
  registry.Register<ConfigServerStatus>();
  registry.Register<Countdown>();
  registry.Register<DateRange>();
  registry.Register<Event>();
  registry.Register<EventDateRange>();
  // The section types that GameConfig refers to, from ConfigMain to SeasonCounter, are registered
  // in this list too; a new section type belongs here as well.
  registry.Register<GameConfig>();
  registry.Register<LeaderboardPlayer>();
  registry.Register<LeaderboardReward>();
  registry.Register<MultiCountdown>();
  registry.Register<SeasonCounter>();
  // SeasonDetail has no include of its own above; its declaration arrives through one of the other
  // headers.
  registry.Register<SeasonDetail>();
  registry.Register<TabbyLeaderboard>();
}

}  // namespace model
