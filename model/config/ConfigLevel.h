#pragma once
// The level table: level number to the experience needed for the next one.
#include <cstdint>

#include "model/config/Config.h"

namespace model {

class ConfigLevel : public Config {
 public:
  class LevelProperties : public Model {
   public:
    std::int64_t level = 0;
    std::int64_t expToLevel = 0;
    MODEL_RECORD(LevelProperties, Model, "com.orvek.tabby.game.model.config.ConfigLevel.LevelProperties", level,
                 expToLevel)
  };

  ConfigLevel() : Config(kTypeName) {}

  Map<std::int64_t, Ref<LevelProperties>> configLevelProperties;

  MODEL_RECORD(ConfigLevel, Config, "com.orvek.tabby.game.model.config.ConfigLevel", configLevelProperties)
};

}  // namespace model
