#pragma once
// The server's game configuration, sent with every login reply as one compressed text.
// The client reads it and never changes or sends it.
#include "model/codec/Model.h"
#include "model/config/ConfigCurrency.h"
#include "model/config/ConfigEvent.h"
#include "model/config/ConfigLeaderboard.h"
#include "model/config/ConfigLevel.h"
#include "model/config/ConfigLobby.h"
#include "model/config/ConfigMain.h"
#include "model/time/SeasonCounter.h"

namespace model {

class GameConfig : public Model {
 public:
  Ref<ConfigMain> configMain;
  Ref<ConfigLobby> configLobby;
  Ref<ConfigCurrency> configCurrency;
  Ref<ConfigLevel> configLevel;
  Ref<ConfigEvent> configEvent;
  Ref<ConfigLeaderboard> configLeaderboard;
  Ref<SeasonCounter> seasonCounter;

  // Null for a null text; JsonError for a text that does not decode.
  static Ref<GameConfig> FromData(const Text& gameConfigData);

  MODEL_RECORD(GameConfig, Model, "com.orvek.tabby.game.model.config.GameConfig", configMain, configLobby,
               configCurrency, configLevel, configEvent, configLeaderboard, seasonCounter)
};

}  // namespace model
