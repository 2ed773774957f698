#pragma once
// ItemListScreen: the base of the gallery's collections and the lobby's pickers: a
// list "ChoiceList" of every board or piece set of the content, filled from a
// picture list at the first show and filtered at every show by what the player
// owns (shown), what the store offers (shown, locked) and neither (hidden); a back
// button "Btn Back" and one action button.
#include <optional>
#include <string>

#include "lobby/store/GalleryPictures.h"
#include "platform/core/GameObject.h"
#include "toolkit/screens/UIScreen.h"

namespace toolkit {
class ChoiceListing;
}

namespace lobby {

class ItemListScreen : public toolkit::UIScreen {
 public:
  // What one kind of list is made of.
  struct Layout {
    GalleryPictures::List pictures;
    bool clientAvailable;  // the trimmed copy of the list, else the list itself
    const char* image;     // the item's image and caption children
    const char* caption;
    const char* category;  // the store category of the offers that lock an item
    bool boards;           // owned: the player's boards, else piece sets
    const char* actionButton;
  };

  bool Populated = false;

  void Init() override;
  // The list's click callback.
  virtual void Clicked(platform::GameObject* option) = 0;

 protected:
  virtual Layout layout() const = 0;
  virtual void OnAction() = 0;
  // Between the filling and the filtering of a show.
  virtual void BeforeFilter(toolkit::ChoiceListing& list) { (void)list; }
  void OnShow() override;
  toolkit::ChoiceListing* List();

  // Pickers: the label shows the selected item's name, else the current choice.
  void ShowSelectedName(const std::string& label, const std::string& currentChoice);
  // Pickers: with an item selected, its name and its picture's content key become
  // the choice; otherwise the choice stays.
  void TakeSelection(std::string& name, std::optional<std::string>& pictureKey);
};

}  // namespace lobby
