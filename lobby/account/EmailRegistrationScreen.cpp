/*
 * Checks a typed e-mail address and password and gives them to the callback of whoever opened the
 * form. Prompt must be used to open it, since only Prompt binds the register button.
 */
#include "lobby/account/EmailRegistrationScreen.h"

#include "lobby/account/EmailAddress.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Utf8Text.h"
#include "toolkit/screens/GenericPopupScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

void EmailRegistrationScreen::Init() {
  BindButton("Cancel Button", [] { toolkit::UIScreenManager::PopScreen(); });
}

void EmailRegistrationScreen::Prompt(Callback callback) {
  platform::GameObject* button = Get("Register Button");
  // The form is reused, so the listener of an earlier Prompt has to go first; otherwise one press
  // could also run the earlier caller's callback.
  ClearButtonListeners(button);
  BindButton(button, [this, callback = std::move(callback)] { Register(callback); });
  toolkit::UIScreenManager::PushScreen(this);
}

bool EmailRegistrationScreen::IsValidEmail(std::string_view email) { return EmailAddress::IsValid(email); }

void EmailRegistrationScreen::Register(const Callback& callback) {
  const auto* emailField = Get<platform::InputField>("Email Input");
  const auto* passwordField = Get<platform::InputField>("Password Input");
  const std::string email = emailField != nullptr ? emailField->text() : std::string();
  const std::string password = passwordField != nullptr ? passwordField->text() : std::string();
  auto* box = toolkit::UIScreenManager::Get<toolkit::GenericPopupScreen>();
  if (!IsValidEmail(email)) {
    if (box != nullptr) box->SetUp(kInvalidEmail);
  } else if (platform::utf8::Utf16Length(password) < kMinPasswordLength) {
    if (box != nullptr) box->SetUp(kShortPassword);
  } else if (callback) {
    callback(email, password);
  }
}

}  // namespace lobby
