/*
 * Runs a message box whose buttons follow from the callbacks given to SetUp. SetUp stores the
 * callbacks, switches the matching buttons on or off and pushes the box. A click runs the stored
 * callback, and hiding the box forgets all four.
 */
#include "toolkit/screens/GenericPopupScreen.h"

#include "platform/core/GameObject.h"
#include "toolkit/screens/UIScreenManager.h"

namespace toolkit {

void GenericPopupScreen::Init() {
  BindButton("OkButton", [this] { Run(okCallback); });
  BindButton("YesButton", [this] { Run(yesCallback); });
  BindButton("NoButton", [this] { Run(noCallback); });
  BindButton("CancelButton", [this] { Run(cancelCallback); });
}

// Popping the box from inside the callback reaches OnHide, which clears the member; the copy keeps
// the running function alive. An empty callback does nothing.
void GenericPopupScreen::Run(const Callback& callback) {
  // A copy: the callback may set the box up again, replacing itself.
  if (Callback call = callback) call();
}

void GenericPopupScreen::SetButtonActive(const std::string& path, bool active) {
  if (platform::GameObject* button = Get(path)) button->SetActive(active);
}

void GenericPopupScreen::SetUp(const std::string& message, Callback ok, Callback yes, Callback no, Callback cancel) {
  SetLabel("Generic Text", message);
  okCallback = std::move(ok);
  yesCallback = std::move(yes);
  noCallback = std::move(no);
  cancelCallback = std::move(cancel);
  SetButtonActive("Button Container/YesButton", static_cast<bool>(yesCallback));
  SetButtonActive("Button Container/NoButton", static_cast<bool>(noCallback));
  SetButtonActive("Button Container/CancelButton", static_cast<bool>(cancelCallback));
  // This has to come before the OK button is switched, so that the default callback also makes the
  // button appear.
  if (!okCallback && !yesCallback && !noCallback && !cancelCallback) okCallback = [] { UIScreenManager::PopScreen(); };
  SetButtonActive("Button Container/OkButton", static_cast<bool>(okCallback));
  // If the box is already the current screen the push does nothing, and the new text and buttons
  // replace the old ones in place.
  UIScreenManager::PushScreen(this);
}

void GenericPopupScreen::OnHide() {
  UIScreen::OnHide();
  okCallback = nullptr;
  yesCallback = nullptr;
  noCallback = nullptr;
  cancelCallback = nullptr;
}

}  // namespace toolkit
