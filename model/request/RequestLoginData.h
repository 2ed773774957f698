#pragma once
// The device's side of a binding login. Never sent alone: its compressed text, with
// its own "_class" and "requestID", is RequestBindLogin's requestLoginData.
#include <utility>

#include "model/request/RequestMessage.h"

namespace model {

class RequestLoginData : public RequestMessage {
 public:
  RequestLoginData() : RequestMessage(kTypeName) {}
  RequestLoginData(DateTime playerLocalTime, Text clientVersion, Text language, Text emailAddress)
      : RequestMessage(kTypeName),
        requestPlayerLocalTime(playerLocalTime),
        requestClientVersion(std::move(clientVersion)),
        requestLanguage(std::move(language)),
        requestEmailAddress(std::move(emailAddress)) {}

  // The device's wall-clock reading presented as a UTC instant.
  DateTime requestPlayerLocalTime = kZeroDate;
  Text requestClientVersion;
  Text requestLanguage;  // the client sends "en"
  Text requestEmailAddress;

  // The same compressed text as any request.
  Text ToData() const override { return JsonUtil::CompressJsonAsString(*this); }

  MODEL_RECORD(RequestLoginData, RequestMessage, "com.orvek.tabby.game.model.request.RequestLoginData",
               requestPlayerLocalTime, requestClientVersion, requestLanguage, requestEmailAddress)
};

}  // namespace model
