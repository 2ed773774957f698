#pragma once
// The social login service: initialised once, told when the app becomes active, and
// asked to log a user in with read permissions; the result carries the user id and
// an access token, or the error. Callbacks run where the service delivers them.
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct SocialLoginResult {
  bool loggedIn = false;
  std::string userId;
  std::string accessToken;  // a secret: never log it
  std::string error;
};

class SocialLogin {
 public:
  virtual ~SocialLogin() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Init(std::function<void(bool initialized)> onInitComplete) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void(const SocialLoginResult&)> onResult) = 0;

  // The service of this run; the stand-in unless one was installed.
  static SocialLogin& Current();
  static void SetCurrent(SocialLogin* service);  // null: back to the stand-in
};

}  // namespace platform
