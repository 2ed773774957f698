#pragma once
// Binds a new login to the account of an existing one (optionally taking it away from
// the player it was bound to). Carries a RequestLoginData as compressed text.
#include <utility>

#include "model/request/RequestLogin.h"

namespace model {

class RequestBindLogin : public RequestLogin {
 public:
  RequestBindLogin()
      : RequestLogin(kTypeName, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                     std::nullopt) {}
  // `loginData` is RequestLoginData::ToData() of the login data.
  RequestBindLogin(Text existingPlatform, Text existingUserID, bool unbindPreviousPlayer, Text loginPlatform,
                   Text loginUserID, Text loginAccessToken, Text devicePlatform, Text deviceID, Text installerName,
                   Text loginData)
      : RequestLogin(kTypeName, std::move(loginPlatform), std::move(loginUserID), std::move(loginAccessToken),
                     std::move(devicePlatform), std::move(deviceID), std::move(installerName), std::move(loginData)),
        requestExistingPlatform(std::move(existingPlatform)),
        requestExistingUserID(std::move(existingUserID)),
        requestUnbindPreviousPlayer(unbindPreviousPlayer) {}

  Text requestExistingPlatform;  // upper case
  Text requestExistingUserID;
  bool requestUnbindPreviousPlayer = false;

  MODEL_RECORD(RequestBindLogin, RequestLogin, "com.orvek.game.model.request.RequestBindLogin",
               requestExistingPlatform, requestExistingUserID, requestUnbindPreviousPlayer)
};

}  // namespace model
