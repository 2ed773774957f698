/*
 * Remembers one board of the list and opens its detail view. BeforeFilter takes the list's first
 * item, Clicked replaces it, and OnAction reads the name and picture off the item itself.
 */
#include "lobby/store/BoardCollectionScreen.h"

#include "lobby/store/DetailedViewScreen_Board.h"
#include "platform/ui/Image.h"
#include "toolkit/screens/UIScreenManager.h"
#include "toolkit/widgets/ChoiceListing.h"

namespace lobby {

void BoardCollectionScreen::BeforeFilter(toolkit::ChoiceListing& list) {
  // Gives the button a board to open before anything is clicked; an empty list leaves the earlier
  // selection.
  if (list.transform().childCount() > 0) CurrentlySelected = &list.transform().GetChild(0).gameObject();
}

void BoardCollectionScreen::OnAction() {
  platform::GameObject* item = CurrentlySelected.get();
  if (item == nullptr) return;
  // The picture on the item's first child.
  std::shared_ptr<const platform::Sprite> sprite;
  if (item->transform().childCount() > 0) {
    if (const auto* image = item->transform().GetChild(0).gameObject().GetComponent<platform::Image>()) {
      sprite = image->sprite;
    }
  }
  if (auto* view = toolkit::UIScreenManager::Get<DetailedViewScreen_Board>()) {
    // Passing owned as true is enough to keep the buy button hidden.
    view->ShowBoard(item->name(), sprite, true, "", nullptr);
  }
}

}  // namespace lobby
