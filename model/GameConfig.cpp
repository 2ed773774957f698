/*
 * Turns the compressed configuration text into a GameConfig, bypassing the decoder for null.
 */
#include "model/GameConfig.h"

#include "model/JsonUtil.h"

namespace model {

Ref<GameConfig> GameConfig::FromData(const Text& gameConfigData) {
  if (!gameConfigData) return nullptr;
  return JsonUtil::DecompressJson<GameConfig>(gameConfigData);
}

}  // namespace model
