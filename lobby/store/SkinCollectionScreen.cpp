/*
 * Tracks the current set for the detail button. Each show makes the list's first child current,
 * and a click replaces it.
 */
#include "lobby/store/SkinCollectionScreen.h"

#include "lobby/store/DetailedViewScreen_Pieces.h"
#include "toolkit/screens/UIScreenManager.h"
#include "toolkit/widgets/ChoiceListing.h"

namespace lobby {

void SkinCollectionScreen::Clicked(platform::GameObject* option) {
  CurrentlySelected = option;
  if (option != nullptr) SetLabel("Detailed View Skin Name", option->name());
}

void SkinCollectionScreen::BeforeFilter(toolkit::ChoiceListing& list) {
  // The list has no children while its pictures are still loading, and GetChild(0) needs one.
  if (list.transform().childCount() == 0) return;
  Clicked(&list.transform().GetChild(0).gameObject());
}

void SkinCollectionScreen::OnAction() {
  platform::GameObject* item = CurrentlySelected.get();
  // Nothing is current until the list has been filled, so the button then does nothing.
  if (item == nullptr) return;
  if (auto* view = toolkit::UIScreenManager::Get<DetailedViewScreen_Pieces>()) {
    view->ShowSet(item->name(), true, "", false, nullptr, nullptr);
  }
}

}  // namespace lobby
