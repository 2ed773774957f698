#pragma once
// EmailRegistrationScreen: the form for an e-mail address and a password. Prompt
// binds its register button to the check of what was typed and then the caller's
// callback; the form stays open under the dialogs that follow.
#include <functional>
#include <string>
#include <string_view>

#include "toolkit/screens/UIScreen.h"

namespace lobby {

class EmailRegistrationScreen : public toolkit::UIScreen {
 public:
  using Callback = std::function<void(const std::string& email, const std::string& password)>;

  static constexpr const char* kInvalidEmail = "Invalid email!";
  static constexpr const char* kShortPassword = "Password needs to be at least 8 characters long!";
  static constexpr std::size_t kMinPasswordLength = 8;  // UTF-16 code units

  void Init() override;
  void Prompt(Callback callback);
  static bool IsValidEmail(std::string_view email);

 private:
  void Register(const Callback& callback);
};

}  // namespace lobby
