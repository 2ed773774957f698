/*
 * Reads a new player name from the input field, checks its length and requests the change from the
 * server. The current name is shown only as the field's placeholder.
 */
#include "lobby/account/ChangeUserNameScreen.h"

#include "net/NetworkController.h"
#include "net/OuterGameOptions.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Utf8Text.h"
#include "toolkit/screens/GenericPopupScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

void ChangeUserNameScreen::Init() {
  BindButton("CancelButton", [] { toolkit::UIScreenManager::PopScreen(); });
  BindButton("ConfirmButton", [this] { Confirm(); });
}

void ChangeUserNameScreen::OnShow() {
  UIScreen::OnShow();
  const auto* field = Get<platform::InputField>("Username Input");
  if (field == nullptr || !field->placeholder) return;
  if (auto* label = dynamic_cast<platform::Label*>(field->placeholder.get())) {
    label->SetText(net::OuterGameOptions::PlayerUserName);
  }
}

void ChangeUserNameScreen::Confirm() {
  const auto* field = Get<platform::InputField>("Username Input");
  // A missing field gives an empty name, which the length check below turns away.
  const std::string name = field != nullptr ? field->text() : std::string();
  // Counted in UTF-16 units, not bytes or visible characters: two emoji outside the basic plane
  // make 4 units (8 bytes in UTF-8) and pass the minimum of 3.
  const std::size_t length = platform::utf8::Utf16Length(name);
  if (length >= kMinLength && length <= kMaxLength) {
    if (net::NetworkController* controller = net::NetworkController::Instance()) controller->_RequestSetName(name);
    // Closes without waiting for the server's answer; a name of the wrong length leaves the screen
    // open for another try.
    toolkit::UIScreenManager::PopScreen();
  } else if (auto* box = toolkit::UIScreenManager::Get<toolkit::GenericPopupScreen>()) {
    box->SetUp(kBadLength);
  }
}

}  // namespace lobby
