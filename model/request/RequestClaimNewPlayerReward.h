/*
 * Names neither a day nor a reward: the request adds no fields to RequestMessage, so its type name
 * alone says what is claimed.
 */
#pragma once
// Claims today's new-player reward.
#include "model/request/RequestMessage.h"

namespace model {

class RequestClaimNewPlayerReward : public RequestMessage {
 public:
  RequestClaimNewPlayerReward() : RequestMessage(kTypeName) {}

  MODEL_RECORD(RequestClaimNewPlayerReward, RequestMessage,
               "com.orvek.tabby.game.model.request.RequestClaimNewPlayerReward")
};

}  // namespace model
