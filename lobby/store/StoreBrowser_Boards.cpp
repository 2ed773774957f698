/*
 * Fills the board list by matching picture names to exchange offers and carries the selected board
 * through to its purchase. FirstLoad builds boardNameToExchange and ends by calling Clicked, which
 * sets CurrentlySelected and the large display; OpenDetail and PurchasePopup then look the offer
 * up by that option's name. After a purchase the player message reaches PlayerUpdated, which runs
 * Clicked again to refresh the marks. Init has to come before FirstLoad, because it empties the
 * offer map.
 */
#include "lobby/store/StoreBrowser_Boards.h"

#include <algorithm>

#include "lobby/store/DetailedViewScreen_Board.h"
#include "lobby/store/GalleryPictures.h"
#include "lobby/store/StoreOffer.h"
#include "lobby/store/StorePurchase.h"
#include "net/GameClientModel.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "toolkit/screens/UIScreenManager.h"
#include "toolkit/widgets/ChoiceListing.h"

namespace lobby {

namespace {
// Without a model or a player the name list is empty, so nothing counts as owned.
bool Owns(const std::string& board) {
  const net::GameClientModel* model = net::GameClientModel::Instance();
  const model::Player* player = model != nullptr ? model->player().get() : nullptr;
  const auto names = StoreOffer::Names(player != nullptr ? player->playerUnlockedBoardSkins : std::nullopt);
  return std::find(names.begin(), names.end(), board) != names.end();
}
}  // namespace

void StoreBrowser_Boards::Init() {
  BindButton("Btn Detailed View", [this] { OpenDetail(); });
  if (net::GameClientModel* model = net::GameClientModel::Instance()) model->AddPlayerListener(&gameObject());
  ReceiveMessage(net::GameClientModel::kPlayerUpdatedMessage, [this](const std::any& argument) {
    // The pointer form of any_cast gives null for another payload type, so such a message is
    // ignored instead of throwing.
    if (const auto* player = std::any_cast<model::Ref<model::Player>>(&argument)) PlayerUpdated(*player);
  });
  boardNameToExchange.clear();
}

void StoreBrowser_Boards::FirstLoad() {
  auto* list = Get<toolkit::ChoiceListing>("Boards");
  if (list == nullptr) return;
  const net::GameClientModel* model = net::GameClientModel::Instance();
  // Without a model there are no offers, and the loop below then hides every option.
  const auto offers = model != nullptr ? model->GetBoardExchanges() : net::GameClientModel::PlayerExchangeList{};
  // Only the first fill hands over the click callback; later fills pass an empty one, so the list
  // is given it once.
  list->PopulateOptions(GalleryPictures::Sprites(GalleryPictures::List::BoardThumbnails),
                        listFilled_ ? toolkit::ChoiceListing::Notification{}
                                    : toolkit::ChoiceListing::Notification([this](platform::GameObject* option) { Clicked(option); }),
                        "Image", "Item Name");
  listFilled_ = true;
  boardNameToExchange.clear();
  for (platform::Transform* child : list->transform().children()) {
    platform::GameObject& option = child->gameObject();
    const std::string& name = option.name();
    list->SetSubElementVisible(&option, "Sale", false);
    list->SetSubElementVisible(&option, "Owned", false);
    model::Ref<model::ConfigCurrency::Exchange> offer;
    // The first offer with this name wins; later duplicates are not looked at.
    for (const auto& entry : offers) {
      if (entry->exchange != nullptr && StoreOffer::ItemName(*entry->exchange) == name) {
        offer = entry->exchange;
        break;
      }
    }
    // A hidden option also gets no map entry, which is what makes PurchasePopup refuse it.
    if (offer == nullptr) {
      platform::Log::Info("Hiding " + name + " board due to config not found!");
      option.SetActive(false);
      continue;
    }
    boardNameToExchange[name] = offer;
    list->SetSubElementVisible(&option, "Selected Highlight", false);
    list->SetSubElementVisible(&option, "Owned", Owns(name));
    list->SetSubElementVisible(&option, "Sale", StoreOffer::IsOnSale(offer->displayJson));
  }
  if (list->transform().childCount() > 0) Clicked(&list->transform().GetChild(0).gameObject());
}

void StoreBrowser_Boards::Clicked(platform::GameObject* option) {
  if (option == nullptr) return;
  if (platform::GameObject* display = Get("Items Display")) display->SetActive(true);
  const std::string name = option->name();
  auto* list = Get<toolkit::ChoiceListing>("Boards");
  // Has to come before the marks are copied below: the large display reads the option's own marks,
  // so a board just bought would otherwise still show there as not owned.
  if (list != nullptr) list->SetSubElementVisible(option, "Owned", Owns(name));
  SetLabel("Items Name", name);
  auto sprite = GalleryPictures::BoardRender(name);
  if (sprite == nullptr) platform::Log::Warning("StoreBrowser_Boards - no picture of the board " + name);
  // Assigned even when null, so the previous board's picture does not stay under the new name.
  if (auto* image = Get<platform::Image>("Display Container/Board")) image->sprite = std::move(sprite);
  CurrentlySelected = option;
  for (const char* mark : {"Owned", "Sale"}) {
    const platform::GameObject* own = FindChild(*option, mark);
    if (platform::GameObject* shown = Get(std::string("Display Container/") + mark)) {
      shown->SetActive(own != nullptr && own->activeSelf());
    }
  }
}

void StoreBrowser_Boards::OpenDetail() {
  platform::GameObject* option = CurrentlySelected.get();
  auto* view = toolkit::UIScreenManager::Get<DetailedViewScreen_Board>();
  if (option == nullptr || view == nullptr) return;
  const std::string name = option->name();
  const auto found = boardNameToExchange.find(name);
  // A board without an offer is not for sale: no price, no buy button.
  const std::string price = found != boardNameToExchange.end() ? StoreOffer::PriceText(*found->second) : "";
  const net::GameClientModel* model = net::GameClientModel::Instance();
  const bool owned = model != nullptr && model->player() != nullptr && model->player()->PlayerHasBoardSkin(name);
  const auto* board = Get<platform::Image>("Display Container/Board");
  // The callback carries no board: PurchasePopup reads CurrentlySelected afresh when it runs.
  view->ShowBoard(name, board != nullptr ? board->sprite : nullptr, owned, price, [this] { PurchasePopup(); });
}

void StoreBrowser_Boards::PurchasePopup() {
  const std::string name = CurrentlySelected ? CurrentlySelected->name() : std::string();
  const auto found = boardNameToExchange.find(name);
  if (found == boardNameToExchange.end()) {
    platform::Log::Info("Invalid board selection! Selected: " + name);
    return;
  }
  // The picture is optional; without the image the purchase starts with a null one.
  const auto* board = Get<platform::Image>("Display Container/Board");
  StorePurchase::Start(*found->second, name, board != nullptr ? board->sprite : nullptr);
}

void StoreBrowser_Boards::PlayerUpdated(const model::Ref<model::Player>& /*player*/) {
  net::GameClientModel* model = net::GameClientModel::Instance();
  // An inactive tab leaves before the obtained currencies are cleared, so they remain for the tab
  // that is active.
  if (model == nullptr || !gameObject().activeSelf()) return;
  const auto obtained = model->GetLastExchangeObtainedCurrencies();
  // Only the first obtained entry decides whether this was a board purchase.
  if (obtained.empty() || obtained[0] == nullptr || obtained[0]->currencyType.value_or("") != "BOARD_SKIN") return;
  const std::string board = obtained[0]->currencyTypeDetail.value_or("");
  if (auto* list = Get<toolkit::ChoiceListing>("Boards")) {
    for (platform::Transform* child : list->transform().children()) {
      if (child->gameObject().name() == board) {
        Clicked(&child->gameObject());
        break;
      }
    }
  }
  if (auto* view = toolkit::UIScreenManager::Get<DetailedViewScreen_Board>()) view->UpdatePurchasedState();
  StorePurchase::Report(board + " board skin!");
  // Cleared last, so that the next player update does not report the same purchase again.
  model->ClearLastExchangeObtainedCurrencies();
}

}  // namespace lobby
