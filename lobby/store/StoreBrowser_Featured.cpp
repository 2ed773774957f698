/*
 * Turns the model's featured offers into tiles and routes a tap on one to the matching detail
 * view. Populate binds each tile to its offer, and Tapped chooses the view and gives it a callback
 * that starts the purchase. The player message brings control back through PlayerUpdated, which
 * reports a finished purchase and rebuilds the tiles, so that their ownership marks follow the
 * player's data.
 */
#include "lobby/store/StoreBrowser_Featured.h"

#include "lobby/store/DetailedViewScreen_Board.h"
#include "lobby/store/DetailedViewScreen_Pieces.h"
#include "lobby/store/DetailedViewScreen_Set.h"
#include "lobby/store/GalleryPictures.h"
#include "lobby/store/StoreOffer.h"
#include "lobby/store/StorePurchase.h"
#include "net/GameClientModel.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

void StoreBrowser_Featured::Init() {
  ChildDict::Init();
  if (net::GameClientModel* model = net::GameClientModel::Instance()) model->AddPlayerListener(&gameObject());
  ReceiveMessage(net::GameClientModel::kPlayerUpdatedMessage, [this](const std::any& argument) {
    if (const auto* player = std::any_cast<model::Ref<model::Player>>(&argument)) PlayerUpdated(*player);
  });
}

void StoreBrowser_Featured::Populate(bool forceUpdate) {
  if (populated && !forceUpdate) return;
  const net::GameClientModel* model = net::GameClientModel::Instance();
  if (model == nullptr) return;
  const auto offers = model->GetFeaturedExchanges();
  // Leaving here does not set populated, so after a first call without offers a later unforced
  // call tries again.
  if (offers.empty()) return;
  EnsureCollectionMatches(transform(), static_cast<int>(offers.size()));
  // The smaller count keeps both offers[i] and GetChild(i) in range should there be fewer tiles
  // than offers.
  const std::size_t count = std::min(offers.size(), transform().childCount());
  for (std::size_t i = 0; i < count; ++i) {
    platform::GameObject& tile = transform().GetChild(i).gameObject();
    const model::Ref<model::ConfigCurrency::Exchange> offer = offers[i]->exchange;
    if (offer == nullptr) {
      tile.SetActive(false);
      continue;
    }
    const std::string id = offer->exchangeID.value_or("");
    // Tapped passes this name to the button animation.
    tile.SetName(id);
    auto picture = GalleryPictures::Find(GalleryPictures::List::FeaturedSets, id);
    if (picture == nullptr) platform::Log::Warning("StoreBrowser_Featured - no picture of the offer " + id);
    if (auto* image = FindChild<platform::Image>(tile, "Image")) image->sprite = std::move(picture);
    const bool owned = model->player() != nullptr && model->player()->IsPlayerOwnItems(offer.get());
    // The two owned marks and the not-owned block are opposites; a tile that lacks one of them is
    // simply skipped for it.
    for (const auto& [path, shown] : {std::pair{"Owned", owned}, std::pair{"State/Owned Label", owned}, std::pair{"State/Not Owned", !owned}}) {
      if (platform::GameObject* mark = FindChild(tile, path)) mark->SetActive(shown);
    }
    if (auto* amount = FindChild<platform::Label>(tile, "State/Not Owned/Amount")) amount->SetText(StoreOffer::PriceText(*offer));
    // One tap, one handler, however often the tiles are rebuilt.
    ClearButtonListeners(&tile);
    // The handler outlives this call, so it keeps its own offer reference and checks the tile's
    // before using it.
    platform::Ref<platform::GameObject> tileRef(&tile);
    BindButton(&tile, [this, tileRef, offer] {
      if (tileRef) Tapped(*tileRef.get(), offer);
    });
  }
  populated = true;
}

void StoreBrowser_Featured::Tapped(platform::GameObject& tile, const model::Ref<model::ConfigCurrency::Exchange>& offer) {
  AnimateButtonDefault(tile.name(), 0.975f, 0.2f, 0.2f);
  std::shared_ptr<const platform::Sprite> picture;
  if (tile.transform().childCount() > 0) {
    if (const auto* image = tile.transform().GetChild(0).gameObject().GetComponent<platform::Image>()) picture = image->sprite;
  }
  // Captures by value, since the callback can run after Tapped has returned.
  auto buy = [offer, picture] { StorePurchase::Start(*offer, "", picture); };
  // The bundle test comes first, so a bundle that also names a board opens the set view.
  if (offer->IsBundle()) {
    if (auto* view = toolkit::UIScreenManager::Get<DetailedViewScreen_Set>()) view->ShowSet(offer, buy);
    StorePurchase::Log("open_featured_bundle", {{"exchange_id", offer->exchangeID.value_or("")}});
  } else if (!offer->GetBoard().value_or("").empty()) {
    if (auto* view = toolkit::UIScreenManager::Get<DetailedViewScreen_Board>()) view->ShowBoard(*offer, buy);
  } else if (auto* view = toolkit::UIScreenManager::Get<DetailedViewScreen_Pieces>()) {
    view->ShowSet(*offer, false, buy, nullptr);
  }
}

void StoreBrowser_Featured::PlayerUpdated(const model::Ref<model::Player>& /*player*/) {
  net::GameClientModel* model = net::GameClientModel::Instance();
  if (model == nullptr) return;
  const auto obtained = model->GetLastExchangeObtainedCurrencies();
  // Stays empty when nothing was obtained, so the branch below reads obtained[0] only when it
  // exists.
  const std::string type = !obtained.empty() && obtained[0] != nullptr ? obtained[0]->currencyType.value_or("") : "";
  if (gameObject().activeSelf() && (type == "PIECE_SKIN" || type == "BOARD_SKIN")) {
    // All three views are refreshed, because a featured purchase can have started from each of
    // them.
    if (auto* view = toolkit::UIScreenManager::Get<DetailedViewScreen_Pieces>()) view->UpdatePurchasedState();
    if (auto* view = toolkit::UIScreenManager::Get<DetailedViewScreen_Board>()) view->UpdatePurchasedState();
    if (auto* view = toolkit::UIScreenManager::Get<DetailedViewScreen_Set>()) view->UpdatePurchasedState();
    StorePurchase::Report(obtained[0]->currencyTypeDetail.value_or("") + "!");
    model->ClearLastExchangeObtainedCurrencies();
  }
  // Forced, since populated is already true after the first build. It also runs for an inactive
  // tab and for updates that were no purchase.
  Populate(true);
}

}  // namespace lobby
