#pragma once
// The server's game configuration, sent with every login reply as one compressed text.
// The client reads it and never changes or sends it.
#include "model/ConfigCurrency.h"
#include "model/ConfigEvent.h"
#include "model/ConfigLeaderboard.h"
#include "model/ConfigLevel.h"
#include "model/ConfigLobby.h"
#include "model/ConfigMain.h"
#include "model/Model.h"
#include "model/SeasonCounter.h"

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
