/*
 * Shows one board and offers it for sale if the player lacks it. The exchange overload of
 * ShowBoard works out name, picture, ownership and price for the other, which fills the widgets
 * and pushes the screen. SetPrice and UpdatePurchasedState then adjust the view, the latter by the
 * stored boardname.
 */
#include "lobby/store/DetailedViewScreen_Board.h"

#include "lobby/store/GalleryPictures.h"
#include "lobby/store/StoreOffer.h"
#include "net/GameClientModel.h"
#include "net/OuterGameOptions.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

void DetailedViewScreen_Board::Init() {
  BindButton("Btn Buy", [this] {
    // The callback is read at the press, so one binding serves whichever board is shown.
    if (buyItemCallback) buyItemCallback();
  });
  BindButton("Btn Back", [] { toolkit::UIScreenManager::PopScreen(); });
}

void DetailedViewScreen_Board::ShowBoard(const model::ConfigCurrency::Exchange& exchange,
                                         std::function<void()> callback) {
  const std::string name = exchange.GetBoard().value_or("");
  const auto& player = net::OuterGameOptions::Player;
  // Without a player record the board counts as not owned.
  ShowBoard(name, GalleryPictures::BoardRender(name), player != nullptr && player->PlayerHasBoardSkin(name),
            StoreOffer::PriceText(exchange), std::move(callback));
}

void DetailedViewScreen_Board::ShowBoard(const std::string& name, std::shared_ptr<const platform::Sprite> boardsprite,
                                         bool owned, const std::string& price, std::function<void()> callback) {
  boardname = name;
  SetLabel("Board Name", name);
  // Tested before the next line moves the pointer away and leaves it null.
  if (boardsprite == nullptr) platform::Log::Warning("DetailedViewScreen_Board - no picture of the board " + name);
  if (auto* preview = Get<platform::Image>("ChessBoardPreview")) preview->sprite = std::move(boardsprite);
  // A board not owned with price "500" gets the button; an owned board, or one with an empty
  // price, hides it and the callback is not taken.
  const bool forSale = !owned && !price.empty();
  if (platform::GameObject* buy = Get("Btn Buy")) buy->SetActive(forSale);
  if (forSale) {
    SetLabel("Btn Buy/Amount", price);
    buyItemCallback = std::move(callback);
  }
  toolkit::UIScreenManager::PushScreen(this);
}

void DetailedViewScreen_Board::SetPrice(const std::string& price) { SetLabel("Btn Buy/Amount", price); }

void DetailedViewScreen_Board::UpdatePurchasedState() {
  const net::GameClientModel* model = net::GameClientModel::Instance();
  const auto& player = model != nullptr ? model->player() : nullptr;
  // Ownership is asked of the client model here, not of OuterGameOptions::Player as in ShowBoard.
  // Without a player the button stays as it is.
  if (player == nullptr || !player->PlayerHasBoardSkin(boardname)) return;
  if (platform::GameObject* buy = Get("Btn Buy")) buy->SetActive(false);
}

}  // namespace lobby
