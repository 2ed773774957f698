/*
 * Unpacks and parses the configuration through JsonUtil, letting its errors pass uncaught to the
 * caller.
 */
#include "model/config/GameConfig.h"

#include "model/codec/JsonUtil.h"

namespace model {

Ref<GameConfig> GameConfig::FromData(const Text& gameConfigData) {
  if (!gameConfigData) return nullptr;
  return JsonUtil::DecompressJson<GameConfig>(gameConfigData);
}

}  // namespace model
