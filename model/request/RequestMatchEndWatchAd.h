#pragma once
// Claims the coin doubling of a finished match after an ad.
#include <utility>

#include "model/request/RequestMessage.h"

namespace model {

class RequestMatchEndWatchAd : public RequestMessage {
 public:
  RequestMatchEndWatchAd() : RequestMessage(kTypeName) {}
  explicit RequestMatchEndWatchAd(Text matchID)
      : RequestMessage(kTypeName), requestMatchID(std::move(matchID)) {}

  Text requestMatchID;

  MODEL_RECORD(RequestMatchEndWatchAd, RequestMessage, "com.orvek.tabby.game.model.request.RequestMatchEndWatchAd",
               requestMatchID)
};

}  // namespace model
