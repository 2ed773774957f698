/*
 * Carries the wanted name in a request whose type name and new id come from the base; the default
 * constructor leaves the name null.
 */
#pragma once
// Renames the player.
#include <utility>

#include "model/request/RequestMessage.h"

namespace model {

class RequestSetName : public RequestMessage {
 public:
  RequestSetName() : RequestMessage(kTypeName) {}
  explicit RequestSetName(Text playerName)
      : RequestMessage(kTypeName), requestPlayerName(std::move(playerName)) {}

  Text requestPlayerName;

  MODEL_RECORD(RequestSetName, RequestMessage, "com.orvek.tabby.game.model.request.RequestSetName",
               requestPlayerName)
};

}  // namespace model
