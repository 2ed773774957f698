/*
 * Fills one choice list from the pictures that the subclass's layout() names, then filters it at
 * each show against the player's unlocked items and the store's offers. Populated is the state
 * kept between shows: it stops a second filling, while the filter runs again because ownership and
 * offers may have changed. Subclasses hook in through Clicked, BeforeFilter and OnAction, and
 * pickers read the selection back with the last two methods.
 */
#include "lobby/store/ItemListScreen.h"

#include "lobby/store/SkinSelectionScreen.h"
#include "lobby/store/StoreOffer.h"
#include "net/GameClientModel.h"
#include "platform/core/Log.h"
#include "toolkit/screens/UIScreenManager.h"
#include "toolkit/widgets/ChoiceListing.h"

namespace lobby {

void ItemListScreen::Init() {
  BindButton("Btn Back", [] { toolkit::UIScreenManager::PopScreen(); });
  BindButton(layout().actionButton, [this] { OnAction(); });
}

toolkit::ChoiceListing* ItemListScreen::List() { return Get<toolkit::ChoiceListing>("ChoiceList"); }

void ItemListScreen::OnShow() {
  toolkit::ChoiceListing* list = List();
  if (list == nullptr) return;
  const Layout kind = layout();
  if (!Populated) {
    const auto& sprites = kind.clientAvailable ? GalleryPictures::ClientAvailable(kind.pictures)
                                               : GalleryPictures::Sprites(kind.pictures);
    // Pictures still loading: filled at a later show.
    if (sprites.empty()) {
      platform::Log::Warning(gameObject().name() + " - no pictures to list yet");
    } else {
      list->PopulateOptions(sprites, [this](platform::GameObject* item) { Clicked(item); }, kind.image, kind.caption);
      Populated = true;
    }
  }
  // Runs even when the filling was put off, so an override has to cope with a list that has no
  // children yet.
  BeforeFilter(*list);
  const net::GameClientModel* model = net::GameClientModel::Instance();
  const model::Player* player = model != nullptr ? model->player().get() : nullptr;
  // A missing model or player gives an empty optional, the same as a player without the list, so
  // one check below covers all these cases.
  const auto& unlocked = player == nullptr ? std::nullopt
                         : kind.boards     ? player->playerUnlockedBoardSkins
                                           : player->playerUnlockedPieceSkins;
  if (!unlocked) platform::Log::Warning(gameObject().name() + " - no unlocked items known; every item counts as not owned");
  const std::vector<std::string> available =
      model != nullptr ? StoreOffer::Names(model->GetListOfAvailableItems(kind.category)) : std::vector<std::string>{};
  SkinSelectionScreen::FilterByAvailable(*list, StoreOffer::Names(unlocked), available, true);
}

// An empty name from the list counts as no selection, so the label falls back to currentChoice.
void ItemListScreen::ShowSelectedName(const std::string& label, const std::string& currentChoice) {
  const toolkit::ChoiceListing* list = List();
  const std::string selected = list != nullptr ? list->PopulateOptions_GetSelectedName() : std::string();
  SetLabel(label, selected.empty() ? currentChoice : selected);
}

void ItemListScreen::TakeSelection(std::string& name, std::optional<std::string>& pictureKey) {
  // Both from the one selected item: the label may show another item's name.
  const toolkit::ChoiceListing* list = List();
  const auto sprite = list != nullptr ? list->PopulateOptions_GetSelectedSprite() : std::nullopt;
  // Leaves before either output is written, so name and pictureKey change together or not at all.
  if (!sprite) return;
  name = list->PopulateOptions_GetSelectedName();
  // The texture keeps the file's name, which is the picture's content key.
  pictureKey = sprite->texture != nullptr ? sprite->texture->name : sprite->name;
}

}  // namespace lobby
