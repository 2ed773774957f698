#pragma once
// Claims the rewards of a mail (the client never sends it).
#include <utility>

#include "model/request/RequestMessage.h"

namespace model {

class RequestClaimMail : public RequestMessage {
 public:
  RequestClaimMail() : RequestMessage(kTypeName) {}
  explicit RequestClaimMail(Text mailID)
      : RequestMessage(kTypeName), requestMailID(std::move(mailID)) {}

  Text requestMailID;

  MODEL_RECORD(RequestClaimMail, RequestMessage, "com.orvek.tabby.game.model.request.RequestClaimMail",
               requestMailID)
};

}  // namespace model
