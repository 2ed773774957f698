#pragma once
// Sets the device's push-notification token (the client never sends it).
#include <utility>

#include "model/request/RequestMessage.h"

namespace model {

class RequestSetFCMToken : public RequestMessage {
 public:
  RequestSetFCMToken() : RequestMessage(kTypeName) {}
  explicit RequestSetFCMToken(Text playerFCMToken)
      : RequestMessage(kTypeName), requestPlayerFCMToken(std::move(playerFCMToken)) {}

  Text requestPlayerFCMToken;

  MODEL_RECORD(RequestSetFCMToken, RequestMessage, "com.orvek.tabby.game.model.request.RequestSetFCMToken",
               requestPlayerFCMToken)
};

}  // namespace model
