/*
 * Decides which items of a choice list a player sees and can use, and hands the picked piece set
 * over for the next match. FilterByAvailable judges each child by its object name, calls
 * LockOption for the visible ones and reorders the list before the default is selected. The
 * screen's own methods show and store the selection through net::OuterGameOptions.
 */
#include "lobby/store/SkinSelectionScreen.h"

#include <algorithm>

#include "net/OuterGameOptions.h"
#include "platform/ui/Button.h"
#include "toolkit/screens/UIScreenManager.h"
#include "toolkit/widgets/ChoiceListing.h"

namespace lobby {

namespace {
bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

void SkinSelectionScreen::FilterByAvailable(toolkit::ChoiceListing& choicelisting,
                                            const std::vector<std::string>& playerowned,
                                            const std::vector<std::string>& globallyavailable, bool disablewhenlocked) {
  // The moves wait until the loop has ended, since SetAsLastSibling reorders the very children
  // being walked. With A offered, B owned, C neither and D owned, A and then C go to the end,
  // giving B, D, A, C.
  std::vector<platform::Transform*> locked, hidden;
  for (platform::Transform* item : choicelisting.transform().children()) {
    const std::string& name = item->gameObject().name();
    // Ownership is tested first, so a name in both lists stays unlocked.
    if (Has(playerowned, name)) {
      item->gameObject().SetActive(true);
      LockOption(*item, false, disablewhenlocked);
    } else if (Has(globallyavailable, name)) {
      item->gameObject().SetActive(true);
      LockOption(*item, true, disablewhenlocked);
      locked.push_back(item);
    } else {
      item->gameObject().SetActive(false);
      hidden.push_back(item);
    }
  }
  for (platform::Transform* item : locked) item->SetAsLastSibling();
  for (platform::Transform* item : hidden) item->SetAsLastSibling();
  // The index counts in the new order, so 0 picks B in the example above; a negative or too large
  // index selects nothing.
  if (choicelisting.DefaultSelection >= 0 &&
      static_cast<std::size_t>(choicelisting.DefaultSelection) < choicelisting.transform().childCount()) {
    choicelisting.SetSelected(choicelisting.DefaultSelection);
  }
}

void SkinSelectionScreen::LockOption(platform::Transform& t, bool locked, bool disablewhenlocked) {
  if (auto* button = t.gameObject().GetComponent<platform::Button>()) button->SetEnabled(!locked || !disablewhenlocked);
  for (platform::Transform* child : t.children()) {
    if (child->gameObject().name() == "Lock") {
      child->gameObject().SetActive(locked);
      break;
    }
  }
}

void SkinSelectionScreen::Clicked(platform::GameObject* option) {
  if (option != nullptr) SetLabel("Selected Skin Name", option->name());
}

void SkinSelectionScreen::OnShow() {
  ItemListScreen::OnShow();
  ShowSelectedName("Selected Skin Name", net::OuterGameOptions::SelectedSkinName);
}

void SkinSelectionScreen::OnAction() {
  TakeSelection(net::OuterGameOptions::SelectedSkinName, net::OuterGameOptions::SelectedSkinSprite);
  toolkit::UIScreenManager::PopScreen();
}

}  // namespace lobby
