/*
 * Pops the top screen of the stack when its "NoButton" is pressed.
 */
#include "lobby/account/AccountBindingconfirmation.h"

#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

void AccountBindingconfirmation::Init() {
  BindButton("NoButton", [] { toolkit::UIScreenManager::PopScreen(); });
}

}  // namespace lobby
