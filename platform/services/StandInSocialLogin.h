#pragma once
// The stand-in for the social login service on desktop builds, where no provider is
// available. It initialises, and refuses every login with an error saying so, unless
// a test or a developer scripts a sandbox account; it never pretends a real login.
#include <optional>

#include "platform/services/SocialLogin.h"

namespace platform {

class StandInSocialLogin final : public SocialLogin {
 public:
  static constexpr const char* kUnavailable = "social login is not available in this build (stand-in service)";

  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void(bool initialized)> onInitComplete) override;
  void ActivateApp() override { ++activations_; }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(const SocialLoginResult&)> onResult) override;

  // A sandbox account the next logins yield; nullopt: logins fail.
  void SetSandboxAccount(std::optional<SocialLoginResult> account) { sandbox_ = std::move(account); }
  void SetInitFails(bool fails) { initFails_ = fails; }
  int activations() const { return activations_; }
  const std::vector<std::string>& lastPermissions() const { return lastPermissions_; }

 private:
  bool initialized_ = false;
  bool initFails_ = false;
  int activations_ = 0;
  std::optional<SocialLoginResult> sandbox_;
  std::vector<std::string> lastPermissions_;
};

}  // namespace platform
