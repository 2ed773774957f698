#pragma once
// BoardCollectionScreen: the gallery's boards. "Btn Select Board" opens the current
// board's detail view, never with a buy button.
#include "lobby/store/ItemListScreen.h"
#include "platform/core/Ref.h"

namespace lobby {

class BoardCollectionScreen : public ItemListScreen {
 public:
  platform::Ref<platform::GameObject> CurrentlySelected;

  void Clicked(platform::GameObject* option) override { CurrentlySelected = option; }

 protected:
  Layout layout() const override {
    return {GalleryPictures::List::BoardRenders, true, "Board", "Selected Board Name", "board_skin", true,
            "Btn Select Board"};
  }
  void BeforeFilter(toolkit::ChoiceListing& list) override;
  void OnAction() override;
};

}  // namespace lobby
