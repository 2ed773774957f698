#pragma once
// The game's wrapper over the social login service: started once by the first client
// model, and the login the account-binding screen asks for (read permissions
// "public_profile" and "email"). The caller keeps the id and token as "binding"
// credentials of vendor "fb".
#include <functional>
#include <string>
#include <string_view>

namespace net {

class FacebookSDKManager {
 public:
  // Equal to the keys LoginKeys builds for vendor "fb" and type "login"; no reader.
  static constexpr std::string_view LoginFBUserIdKey = "player.login.fb.userid";
  static constexpr std::string_view LoginFBTokenKey = "player.login.fb.token";

  // Reports the app's activation once the service is initialised; a failure is logged.
  static void Init();
  // authCallback receives (user id, access token); onError the service's error text.
  static void FBLogin(std::function<void(const std::string& userId, const std::string& accessToken)> authCallback,
                      std::function<void(const std::string& error)> onError);
};

}  // namespace net
