/*
 * Starts the social login service and passes login results on to the caller. Activation is
 * reported at once when the service is already running, otherwise from its initialisation
 * callback.
 */
#include "net/FacebookSDKManager.h"

#include "platform/core/Log.h"
#include "platform/services/SocialLogin.h"

namespace net {

void FacebookSDKManager::Init() {
  platform::SocialLogin& service = platform::SocialLogin::Current();
  if (service.IsInitialized()) {
    service.ActivateApp();
    return;
  }
  // The lambda keeps a reference, so the service must still exist when the answer comes.
  service.Init([&service](bool initialized) {
    if (initialized) {
      service.ActivateApp();
    } else {
      platform::Log::Error("Failed to Initialize the Facebook SDK");
    }
  });
}

void FacebookSDKManager::FBLogin(
    std::function<void(const std::string& userId, const std::string& accessToken)> authCallback,
    std::function<void(const std::string& error)> onError) {
  // The callbacks are copied into the lambda so that they outlive this call; an empty one is
  // skipped.
  platform::SocialLogin::Current().LogInWithReadPermissions(
      {"public_profile", "email"}, [authCallback, onError](const platform::SocialLoginResult& result) {
        if (result.loggedIn) {
          if (authCallback) authCallback(result.userId, result.accessToken);
        } else if (onError) {
          onError(result.error);
        }
      });
}

}  // namespace net
