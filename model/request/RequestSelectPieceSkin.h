#pragma once
// Selects a piece set (the client never sends it).
#include <utility>

#include "model/request/RequestMessage.h"

namespace model {

class RequestSelectPieceSkin : public RequestMessage {
 public:
  RequestSelectPieceSkin() : RequestMessage(kTypeName) {}
  explicit RequestSelectPieceSkin(Text skin)
      : RequestMessage(kTypeName), requestSkin(std::move(skin)) {}

  Text requestSkin;

  MODEL_RECORD(RequestSelectPieceSkin, RequestMessage, "com.orvek.tabby.game.model.request.RequestSelectPieceSkin",
               requestSkin)
};

}  // namespace model
