/*
 * The close button pops a screen, while the picture changes to the store instead.
 */
#include "lobby/PromoPopUp.h"

#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

void PromoPopUp::Init() {
  BindButton("Btn Close", [] { toolkit::UIScreenManager::PopScreen(); });
  BindButton("PromoImage", [] { toolkit::UIScreenManager::ChangeScreen("StoreScreen"); });
}

}  // namespace lobby
