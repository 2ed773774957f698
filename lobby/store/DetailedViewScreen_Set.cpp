/*
 * Presents a bundle and leads on to the showcase of its pieces. ShowSet must come first: it stores
 * the offer in CurrentExchange, which the skin button and UpdatePurchasedState read later. The
 * skin button hands that offer, the buy callback and a close callback to
 * DetailedViewScreen_Pieces, so the bundle can be bought from there too.
 */
#include "lobby/store/DetailedViewScreen_Set.h"

#include <cctype>

#include "lobby/store/DetailedViewScreen_Pieces.h"
#include "lobby/store/GalleryPictures.h"
#include "lobby/store/StoreOffer.h"
#include "net/GameClientModel.h"
#include "net/OuterGameOptions.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

void DetailedViewScreen_Set::Init() {
  BindButton("Btn Back", [] { toolkit::UIScreenManager::PopScreen(); });
  BindButton("Btn Buy", [this] {
    if (buyItemCallback) buyItemCallback();
  });
  // What the board's own view would add here is not decided; the button only clicks.
  BindButton("Btn Board Detailed", [] {});
  BindButton("Btn Skin Detailed", [this] {
    auto* pieces = toolkit::UIScreenManager::Get<DetailedViewScreen_Pieces>();
    if (pieces == nullptr || CurrentExchange == nullptr) return;
    // The close callback is stored in the other screen, so it holds a Ref and does nothing if this
    // view is gone by then.
    platform::Ref<DetailedViewScreen_Set> self(this);
    // The false has no effect, since this overload opens in white. The buy callback is copied as
    // it stands at the press.
    pieces->ShowSet(*CurrentExchange, false, buyItemCallback, [self] {
      if (self) toolkit::UIScreenManager::PropagateScreenPop(self.get());
    });
  });
}

void DetailedViewScreen_Set::ShowSet(model::Ref<model::ConfigCurrency::Exchange> exchange,
                                     std::function<void()> callback) {
  // Without an offer nothing changes and no screen is pushed.
  if (exchange == nullptr) return;
  CurrentExchange = std::move(exchange);
  std::string board = CurrentExchange->GetBoard().value_or("");
  std::string title = board;
  // Only the label is in capitals; board keeps its case, because BoardRender matches file names
  // exactly. "Marble" is titled "MARBLE" but looked up as "board_Marble". The cast to unsigned
  // char is needed because toupper is undefined for negative values other than EOF.
  for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  SetLabel("Board Name", title);
  const auto& player = net::OuterGameOptions::Player;
  const bool owned = player != nullptr && player->IsPlayerOwnItems(CurrentExchange.get());
  if (platform::GameObject* buy = Get("Btn Buy")) buy->SetActive(!owned);
  if (!owned) {
    price = StoreOffer::PriceText(*CurrentExchange);
    SetLabel("Btn Buy/Amount", price);
    buyItemCallback = std::move(callback);
  }
  toolkit::UIScreenManager::PushScreen(this);
  auto sprite = GalleryPictures::BoardRender(board);
  if (sprite == nullptr) platform::Log::Warning("DetailedViewScreen_Set - no picture of the board " + board);
  if (auto* preview = Get<platform::Image>("ChessBoardPreview")) preview->sprite = std::move(sprite);
}

void DetailedViewScreen_Set::SetPrice(const std::string& text) {
  // The parameter is called text here because one called price would hide the member being set.
  price = text;
  SetLabel("Btn Buy/Amount", text);
}

void DetailedViewScreen_Set::UpdatePurchasedState() {
  const net::GameClientModel* model = net::GameClientModel::Instance();
  const auto& player = model != nullptr ? model->player() : nullptr;
  if (player == nullptr || !player->IsPlayerOwnItems(CurrentExchange.get())) return;
  if (platform::GameObject* buy = Get("Btn Buy")) buy->SetActive(false);
}

}  // namespace lobby
