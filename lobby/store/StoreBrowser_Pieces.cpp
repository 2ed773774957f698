/*
 * Matches piece-set pictures to exchange offers, shows the selected set in the showcase and starts
 * its purchase. FirstLoad fills the two maps and calls Clicked, which records the selection twice:
 * CurrentSelected in the offer's spelling for lookups and buying, selected_ as the option whose
 * name the showcase loads by. OpenDetail passes PurchasePopup on as the buy callback, and
 * PlayerUpdated refreshes the selection once the player message arrives. New lookups in either map
 * have to go through StoreOffer::Key, or names in other letter cases are missed.
 */
#include "lobby/store/StoreBrowser_Pieces.h"

#include "lobby/store/DetailedViewScreen_Pieces.h"
#include "lobby/store/GalleryPictures.h"
#include "lobby/store/StoreOffer.h"
#include "lobby/store/StorePurchase.h"
#include "model/codec/JsonUtil.h"
#include "net/GameClientModel.h"
#include "platform/core/Log.h"
#include "toolkit/content/ChessPiecesDisplayContainer.h"
#include "toolkit/screens/UIScreenManager.h"
#include "toolkit/widgets/ChoiceListing.h"

namespace lobby {

namespace {
// Contains ignores letter case, so the content's and the offer's spelling give the same answer.
// Without a player nothing is owned.
bool Owns(const std::string& set) {
  const net::GameClientModel* model = net::GameClientModel::Instance();
  const model::Player* player = model != nullptr ? model->player().get() : nullptr;
  return player != nullptr && StoreOffer::Contains(player->playerUnlockedPieceSkins, set);
}
}  // namespace

void StoreBrowser_Pieces::Init() {
  BindButton("Btn Detailed View", [this] { OpenDetail(); });
  if (net::GameClientModel* model = net::GameClientModel::Instance()) model->AddPlayerListener(&gameObject());
  ReceiveMessage(net::GameClientModel::kPlayerUpdatedMessage, [this](const std::any& argument) {
    // A payload of another type makes any_cast return null and the message is dropped.
    if (const auto* player = std::any_cast<model::Ref<model::Player>>(&argument)) PlayerUpdated(*player);
  });
  pieceNameToSprite.clear();
  pieceNameToExchange.clear();
  ChildDict::Init();
}

void StoreBrowser_Pieces::FirstLoad() {
  auto* list = Get<toolkit::ChoiceListing>("Pieces");
  if (list == nullptr) return;
  const net::GameClientModel* model = net::GameClientModel::Instance();
  const auto offers = model != nullptr ? model->GetPieceExchanges() : net::GameClientModel::PlayerExchangeList{};
  const auto& sprites = GalleryPictures::Sprites(GalleryPictures::List::SkinThumbnails);
  // The click callback goes along with the first fill only; refills pass an empty one.
  list->PopulateOptions(sprites,
                        listFilled_ ? toolkit::ChoiceListing::Notification{}
                                    : toolkit::ChoiceListing::Notification([this](platform::GameObject* option) { Clicked(option); }),
                        "Image", "Item Name");
  listFilled_ = true;
  // Both maps are rebuilt from scratch, so an offer that is gone leaves no stale entry that could
  // still be bought.
  pieceNameToSprite.clear();
  pieceNameToExchange.clear();
  for (platform::Transform* child : list->transform().children()) {
    platform::GameObject& option = child->gameObject();
    const std::string& name = option.name();
    // The marks are reset before the offer is known, so an option that ends up hidden keeps none
    // from an earlier fill.
    for (const char* mark : {"Owned", "Sale", "Selected Highlight"}) list->SetSubElementVisible(&option, mark, false);
    model::Ref<model::ConfigCurrency::Exchange> offer;
    for (const auto& entry : offers) {
      // An offer for "ROYAL" matches an option named "Royal", as both give the key "royal". The
      // first match wins.
      if (entry->exchange != nullptr && StoreOffer::Key(StoreOffer::ItemName(*entry->exchange)) == StoreOffer::Key(name)) {
        offer = entry->exchange;
        break;
      }
    }
    if (offer == nullptr) {
      platform::Log::Info("Hiding " + name + " piece due to config not found!");
      option.SetActive(false);
      continue;
    }
    pieceNameToExchange[StoreOffer::Key(name)] = offer;
    for (const platform::Sprite& sprite : sprites) {
      // This comparison is exact, as it searches the same sprites the list was just filled from;
      // only the map key is lower-cased.
      if (sprite.name == name) {
        pieceNameToSprite[StoreOffer::Key(name)] = std::make_shared<const platform::Sprite>(sprite);
        break;
      }
    }
    list->SetSubElementVisible(&option, "Sale", StoreOffer::IsOnSale(offer->displayJson));
    list->SetSubElementVisible(&option, "Owned", Owns(name));
  }
  if (list->transform().childCount() > 0) Clicked(&list->transform().GetChild(0).gameObject());
}

void StoreBrowser_Pieces::Clicked(platform::GameObject* option) {
  if (option == nullptr) return;
  if (platform::GameObject* display = Get("Items Display")) display->SetActive(true);
  SetLabel("Items Name", option->name());
  const auto found = pieceNameToExchange.find(StoreOffer::Key(option->name()));
  // An option without an offer changes the displayed name and marks but leaves the current
  // selection as it was.
  if (found != pieceNameToExchange.end()) {
    const std::string set = StoreOffer::ItemName(*found->second);
    // Refreshed before the loop below copies the option's marks to the display, so a new purchase
    // shows in both places.
    if (auto* list = Get<toolkit::ChoiceListing>("Pieces")) list->SetSubElementVisible(option, "Owned", Owns(set));
    CurrentSelected = set;
    selected_ = option;
    // Runs after selected_ is set, since the showcase takes the set's name from it.
    ShowInShowcase();
  }
  for (const char* mark : {"Owned", "Sale"}) {
    const platform::GameObject* own = FindChild(*option, mark);
    if (platform::GameObject* shown = Get(std::string("Display Container/") + mark)) {
      shown->SetActive(own != nullptr && own->activeSelf());
    }
  }
}

void StoreBrowser_Pieces::OnEnable() { ShowInShowcase(); }

void StoreBrowser_Pieces::ShowInShowcase() {
  // By the content's spelling, which the option carries; a tab faded out loads nothing.
  if (!selected_ || !gameObject().activeInHierarchy()) return;
  if (auto* showcase = Get<toolkit::ChessPiecesDisplayContainer>("ChessPiecesDisplayContainer")) {
    // The showcase can be inactive although the tab is active, so it is checked on its own.
    if (showcase->gameObject().activeInHierarchy()) showcase->LoadSet(selected_->name(), true);
  }
}

void StoreBrowser_Pieces::OpenDetail() {
  // CurrentSelected stays empty until an option with an offer has been clicked.
  if (CurrentSelected.empty()) return;
  platform::Log::Warning("--" + model::JsonUtil::ToJson(pieceNameToExchange));
  auto* view = toolkit::UIScreenManager::Get<DetailedViewScreen_Pieces>();
  if (view == nullptr) return;
  const auto found = pieceNameToExchange.find(StoreOffer::Key(CurrentSelected));
  // The maps can have been cleared or refilled since the click, while CurrentSelected is kept, so
  // the lookup may fail; the view is then opened by name with no price.
  if (found != pieceNameToExchange.end()) {
    view->ShowSet(*found->second, false, [this] { PurchasePopup(); }, nullptr);
  } else {
    view->ShowSet(CurrentSelected, true, "", false, [this] { PurchasePopup(); }, nullptr);
  }
}

void StoreBrowser_Pieces::PurchasePopup() {
  const auto found = pieceNameToExchange.find(StoreOffer::Key(CurrentSelected));
  if (found == pieceNameToExchange.end()) {
    platform::Log::Info("Invalid piece selection! Selected: " + CurrentSelected);
    return;
  }
  const auto sprite = pieceNameToSprite.find(StoreOffer::Key(CurrentSelected));
  // A missing picture does not stop the purchase; null is passed instead.
  StorePurchase::Start(*found->second, CurrentSelected, sprite != pieceNameToSprite.end() ? sprite->second : nullptr);
}

void StoreBrowser_Pieces::PlayerUpdated(const model::Ref<model::Player>& /*player*/) {
  net::GameClientModel* model = net::GameClientModel::Instance();
  // Returning here leaves the obtained currencies in the model, where the featured tab can still
  // pick them up if it is the active one.
  if (model == nullptr || !gameObject().activeSelf()) return;
  const auto obtained = model->GetLastExchangeObtainedCurrencies();
  if (obtained.empty() || obtained[0] == nullptr || obtained[0]->currencyType.value_or("") != "PIECE_SKIN") return;
  if (auto* list = Get<toolkit::ChoiceListing>("Pieces")) {
    for (platform::Transform* child : list->transform().children()) {
      // Finds the selected option by key, because CurrentSelected holds the offer's spelling and
      // the option the content's.
      if (StoreOffer::Key(child->gameObject().name()) == StoreOffer::Key(CurrentSelected)) {
        Clicked(&child->gameObject());
        break;
      }
    }
  }
  if (auto* view = toolkit::UIScreenManager::Get<DetailedViewScreen_Pieces>()) view->UpdatePurchasedState();
  StorePurchase::Report(obtained[0]->currencyTypeDetail.value_or("") + " piece skin!");
  // Has to follow the report; while the entry remains, each further player update would announce
  // the purchase again.
  model->ClearLastExchangeObtainedCurrencies();
}

}  // namespace lobby
