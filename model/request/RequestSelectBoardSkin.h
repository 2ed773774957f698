#pragma once
// Selects a board (the client never sends it).
#include <utility>

#include "model/request/RequestMessage.h"

namespace model {

class RequestSelectBoardSkin : public RequestMessage {
 public:
  RequestSelectBoardSkin() : RequestMessage(kTypeName) {}
  explicit RequestSelectBoardSkin(Text skin)
      : RequestMessage(kTypeName), requestSkin(std::move(skin)) {}

  Text requestSkin;

  MODEL_RECORD(RequestSelectBoardSkin, RequestMessage, "com.orvek.tabby.game.model.request.RequestSelectBoardSkin",
               requestSkin)
};

}  // namespace model
