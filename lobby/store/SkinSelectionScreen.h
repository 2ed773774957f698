#pragma once
// SkinSelectionScreen: the lobby's piece-set picker. "Btn Select Skin" leaves the
// selected set (its name and picture, both of the one selected item) as the next
// match's, then returns to the lobby. Also the home of the item filter that every
// collection and picker uses.
#include <string>
#include <vector>

#include "lobby/store/ItemListScreen.h"

namespace toolkit {
class ChoiceListing;
}

namespace lobby {

class SkinSelectionScreen : public ItemListScreen {
 public:
  // Owned items first, shown; then offered ones, shown with their "Lock"; then the
  // rest, hidden; each group in its former order. Names compare exactly. Then the
  // list's default item is selected (without its click callback).
  static void FilterByAvailable(toolkit::ChoiceListing& choicelisting, const std::vector<std::string>& playerowned,
                                const std::vector<std::string>& globallyavailable, bool disablewhenlocked);
  // The item's button works exactly when it is not locked (always without
  // disablewhenlocked); its direct child "Lock" shows exactly when locked.
  static void LockOption(platform::Transform& t, bool locked, bool disablewhenlocked);

  void Clicked(platform::GameObject* option) override;

 protected:
  Layout layout() const override {
    return {GalleryPictures::List::SkinThumbnails, false, "Image", "Skin Name", "piece_skin", false, "Btn Select Skin"};
  }
  void OnShow() override;
  void OnAction() override;
};

}  // namespace lobby
