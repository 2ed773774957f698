#pragma once
// Asks which player a login belongs to. Base of the login chain: RequestLogin and
// RequestBindLogin add their fields before these.
#include <string_view>
#include <utility>

#include "model/request/RequestMessage.h"

namespace model {

class RequestCheckLogin : public RequestMessage {
 public:
  RequestCheckLogin() : RequestMessage(kTypeName) {}
  RequestCheckLogin(Text loginPlatform, Text loginUserID, Text loginAccessToken)
      : RequestCheckLogin(kTypeName, std::move(loginPlatform), std::move(loginUserID), std::move(loginAccessToken)) {}

  Text requestLoginPlatform;  // upper-case platform word
  Text requestLoginUserID;
  Text requestLoginAccessToken;  // for guest and user-name logins the SHA-1 hex of the token

  MODEL_RECORD(RequestCheckLogin, RequestMessage, "com.orvek.game.model.request.RequestCheckLogin",
               requestLoginPlatform, requestLoginUserID, requestLoginAccessToken)

 protected:
  // For the derived logins: `typeName` is the concrete class's.
  RequestCheckLogin(std::string_view typeName, Text loginPlatform, Text loginUserID, Text loginAccessToken)
      : RequestMessage(typeName),
        requestLoginPlatform(std::move(loginPlatform)),
        requestLoginUserID(std::move(loginUserID)),
        requestLoginAccessToken(std::move(loginAccessToken)) {}
};

}  // namespace model
