#pragma once
// The game configuration (not handled by the client).
#include "model/config/GameConfig.h"
#include "model/response/ResponseMessage.h"

namespace model {

class ResponseGameConfig : public ResponseMessage {
 public:
  ResponseGameConfig() = default;

  Ref<GameConfig> responseGameConfig;

  MODEL_RECORD(ResponseGameConfig, ResponseMessage, "com.orvek.tabby.game.model.response.ResponseGameConfig",
               responseGameConfig)
};

}  // namespace model
