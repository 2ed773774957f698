#pragma once
// Logs in with a platform's credentials from a device.
#include <string_view>
#include <utility>

#include "model/request/RequestCheckLogin.h"

namespace model {

class RequestLogin : public RequestCheckLogin {
 public:
  RequestLogin() : RequestCheckLogin(kTypeName, std::nullopt, std::nullopt, std::nullopt) {}
  // `loginData` is the compressed text of a RequestLoginData, or null.
  RequestLogin(Text loginPlatform, Text loginUserID, Text loginAccessToken, Text devicePlatform, Text deviceID,
               Text installerName, Text loginData)
      : RequestLogin(kTypeName, std::move(loginPlatform), std::move(loginUserID), std::move(loginAccessToken),
                     std::move(devicePlatform), std::move(deviceID), std::move(installerName),
                     std::move(loginData)) {}

  Text requestDevicePlatform;  // as the runtime names it, e.g. "Android"
  Text requestDeviceID;
  Text requestInstallerName;  // "Unknown" when none is reported
  Text requestLoginData;

  MODEL_RECORD(RequestLogin, RequestCheckLogin, "com.orvek.game.model.request.RequestLogin", requestDevicePlatform,
               requestDeviceID, requestInstallerName, requestLoginData)

 protected:
  RequestLogin(std::string_view typeName, Text loginPlatform, Text loginUserID, Text loginAccessToken,
               Text devicePlatform, Text deviceID, Text installerName, Text loginData)
      : RequestCheckLogin(typeName, std::move(loginPlatform), std::move(loginUserID), std::move(loginAccessToken)),
        requestDevicePlatform(std::move(devicePlatform)),
        requestDeviceID(std::move(deviceID)),
        requestInstallerName(std::move(installerName)),
        requestLoginData(std::move(loginData)) {}
};

}  // namespace model
