#pragma once
// DetailedViewScreen_Board: one board, large ("ChessBoardPreview"), with its name and,
// when the player may buy it, "Btn Buy" with its price; the buy runs the callback
// the store gave.
#include <functional>
#include <memory>
#include <string>

#include "model/config/ConfigCurrency.h"
#include "platform/content/Texture.h"
#include "toolkit/screens/UIScreen.h"

namespace lobby {

class DetailedViewScreen_Board : public toolkit::UIScreen {
 public:
  std::function<void()> buyItemCallback;
  std::string boardname;

  void Init() override;
  // The offer's board, its render and price; owned as the last player record says.
  void ShowBoard(const model::ConfigCurrency::Exchange& exchange, std::function<void()> callback);
  // Without a price the board is not for sale: no buy button, as when owned.
  void ShowBoard(const std::string& boardname, std::shared_ptr<const platform::Sprite> boardsprite, bool owned,
                 const std::string& price, std::function<void()> callback);
  void SetPrice(const std::string& price);
  // After a purchase: the buy button goes once the player owns the board.
  void UpdatePurchasedState();
};

}  // namespace lobby
