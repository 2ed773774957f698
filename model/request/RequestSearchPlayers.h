/*
 * Carries the search text in a request whose type name and new id come from the base; with the
 * default constructor the text stays null until set.
 */
#pragma once
// Searches players by name.
#include <utility>

#include "model/request/RequestMessage.h"

namespace model {

class RequestSearchPlayers : public RequestMessage {
 public:
  RequestSearchPlayers() : RequestMessage(kTypeName) {}
  explicit RequestSearchPlayers(Text nameSearch)
      : RequestMessage(kTypeName), requestNameSearch(std::move(nameSearch)) {}

  Text requestNameSearch;

  MODEL_RECORD(RequestSearchPlayers, RequestMessage, "com.orvek.tabby.game.model.request.RequestSearchPlayers",
               requestNameSearch)
};

}  // namespace model
