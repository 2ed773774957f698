/*
 * Its single bound button closes the page by popping a screen.
 */
#include "lobby/PrivacyPolicyScreen.h"

#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

void PrivacyPolicyScreen::Init() {
  BindButton("CloseButton", [] { toolkit::UIScreenManager::PopScreen(); });
}

}  // namespace lobby
