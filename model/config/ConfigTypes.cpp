// The configuration sections and the records of the configuration, the time windows,
// the seasons and the leaderboards, under their full type names. One line per class.
#include "model/LeaderboardPlayer.h"
#include "model/LeaderboardReward.h"
#include "model/TabbyLeaderboard.h"
#include "model/codec/TypeRegistry.h"
#include "model/config/ConfigCurrency.h"
#include "model/config/ConfigEvent.h"
#include "model/config/ConfigLeaderboard.h"
#include "model/config/ConfigLevel.h"
#include "model/config/ConfigLobby.h"
#include "model/config/ConfigMain.h"
#include "model/config/ConfigServerStatus.h"
#include "model/config/Event.h"
#include "model/config/GameConfig.h"
#include "model/time/Countdown.h"
#include "model/time/DateRange.h"
#include "model/time/EventDateRange.h"
#include "model/time/MultiCountdown.h"
#include "model/time/SeasonCounter.h"

namespace model {

// Each call names one type, so a new section or record needs its own line here besides its
// MODEL_RECORD. The lines run alphabetically by class name, which makes a gap easier to spot.
void RegisterConfigTypes(TypeRegistry& registry) {
  registry.Register<ConfigCurrency>();
  // Nested records such as Exchange and LevelProperties are types of their own and get their own
  // line after the class around them.
  registry.Register<ConfigCurrency::Exchange>();
  registry.Register<ConfigEvent>();
  registry.Register<ConfigLeaderboard>();
  registry.Register<ConfigLevel>();
  registry.Register<ConfigLevel::LevelProperties>();
  registry.Register<ConfigLobby>();
  registry.Register<ConfigMain>();
  // This section is not a field of GameConfig, and its full name starts with com.orvek.game, not
  // com.orvek.tabby.game, so names cannot be built from one common prefix.
  registry.Register<ConfigServerStatus>();
  registry.Register<Countdown>();
  registry.Register<DateRange>();
  registry.Register<Event>();
  registry.Register<EventDateRange>();
  registry.Register<GameConfig>();
  registry.Register<LeaderboardPlayer>();
  registry.Register<LeaderboardReward>();
  registry.Register<MultiCountdown>();
  registry.Register<SeasonCounter>();
  // SeasonDetail has no include named after it; it comes in through one of the headers above.
  registry.Register<SeasonDetail>();
  registry.Register<TabbyLeaderboard>();
}

}  // namespace model
