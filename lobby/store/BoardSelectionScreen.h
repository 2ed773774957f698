#pragma once
// BoardSelectionScreen: the lobby's board picker. "Btn Select Board" leaves the
// selected board (its name and picture, both of the one selected item) as the next
// match's, then returns to the lobby.
#include "lobby/store/ItemListScreen.h"

namespace lobby {

class BoardSelectionScreen : public ItemListScreen {
 public:
  void Clicked(platform::GameObject* option) override;

 protected:
  Layout layout() const override {
    return {GalleryPictures::List::BoardRenders, false, "Board", "Selected Board Name", "board_skin", true,
            "Btn Select Board"};
  }
  void OnShow() override;
  void OnAction() override;
};

}  // namespace lobby
