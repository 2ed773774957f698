/*
 * Keeps looking apart from choosing: a click only changes the name on the label, and the match
 * options are written in OnAction, just before the screen is popped.
 */
#include "lobby/store/BoardSelectionScreen.h"

#include "net/OuterGameOptions.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

void BoardSelectionScreen::Clicked(platform::GameObject* option) {
  if (option != nullptr) SetLabel("SelectedBoardName", option->name());
}

void BoardSelectionScreen::OnShow() {
  ItemListScreen::OnShow();
  ShowSelectedName("SelectedBoardName", net::OuterGameOptions::SelectedBoardName);
}

void BoardSelectionScreen::OnAction() {
  TakeSelection(net::OuterGameOptions::SelectedBoardName, net::OuterGameOptions::SelectedBoardSprite);
  toolkit::UIScreenManager::PopScreen();
}

}  // namespace lobby
