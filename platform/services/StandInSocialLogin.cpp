#include "platform/services/StandInSocialLogin.h"

namespace platform {
namespace {
SocialLogin* gCurrent = nullptr;
}  // namespace

SocialLogin& SocialLogin::Current() {
  static StandInSocialLogin standIn;
  return gCurrent != nullptr ? *gCurrent : standIn;
}

void SocialLogin::SetCurrent(SocialLogin* service) { gCurrent = service; }

void StandInSocialLogin::Init(std::function<void(bool initialized)> onInitComplete) {
  // The scripted failure is read here, so SetInitFails has no effect on IsInitialized until the
  // next Init.
  initialized_ = !initFails_;
  if (onInitComplete) onInitComplete(initialized_);
}

void StandInSocialLogin::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                  std::function<void(const SocialLoginResult&)> onResult) {
  lastPermissions_ = permissions;
  SocialLoginResult result;
  // A sandbox account alone is not enough: login also fails until Init has succeeded.
  if (sandbox_ && initialized_) {
    result = *sandbox_;
    // Set after the copy, so a scripted account counts as logged in even if its own flag was left
    // false.
    result.loggedIn = true;
  } else {
    result.error = kUnavailable;
  }
  if (onResult) onResult(result);
}

}  // namespace platform
