#pragma once
// The server status: maintenance reaches the client as the status
// "ERR_SERVER_MAINTENANCE", so responseServerMaintenance is not read.
#include "model/config/ConfigServerStatus.h"
#include "model/response/ResponseMessage.h"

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
