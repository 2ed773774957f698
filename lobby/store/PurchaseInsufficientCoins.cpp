/*
 * Close and no just pop the dialog. Yes pops it before opening the coin shop, so the dialog does
 * not stay beneath the shop.
 */
#include "lobby/store/PurchaseInsufficientCoins.h"

#include "lobby/store/PurchaseCoinScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

void PurchaseInsufficientCoins::Init() {
  BindButton("CloseButton", [] { toolkit::UIScreenManager::PopScreen(); });
  BindButton("NoButton", [] { toolkit::UIScreenManager::PopScreen(); });
  BindButton("YesButton", [] {
    toolkit::UIScreenManager::PopScreen();
    PurchaseCoinScreen::Open();
  });
}

}  // namespace lobby
