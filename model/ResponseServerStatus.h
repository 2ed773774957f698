#pragma once
// The server status: maintenance reaches the client as the status
// "ERR_SERVER_MAINTENANCE", so responseServerMaintenance is not read.
#include "model/ConfigServerStatus.h"
#include "model/ResponseMessage.h"

namespace model {

class ResponseServerStatus : public ResponseMessage {
 public:
  ResponseServerStatus() = default;

  bool responseServerMaintenance = false;
  Ref<ConfigServerStatus> responseConfigServerStatus;

  MODEL_RECORD(ResponseServerStatus, ResponseMessage, "com.orvek.game.model.response.ResponseServerStatus",
               responseServerMaintenance, responseConfigServerStatus)
};

}  // namespace model
