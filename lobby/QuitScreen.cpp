/*
 * Cancelling pops a screen; the other button has an empty action.
 */
#include "lobby/QuitScreen.h"

#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

void QuitScreen::Init() {
  BindButton("CancelButton", [] { toolkit::UIScreenManager::PopScreen(); });
  BindButton("YesButton", [] {});
}

}  // namespace lobby
