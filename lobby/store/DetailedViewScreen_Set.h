#pragma once
// DetailedViewScreen_Set: a bundle of a board and a piece set: the board's render and
// name, the bundle's price on "Btn Buy", and "Btn Skin Detailed" into the set's
// showcase, whose back button then closes both views at once.
#include <functional>
#include <string>

#include "model/config/ConfigCurrency.h"
#include "toolkit/screens/UIScreen.h"

namespace lobby {

class DetailedViewScreen_Set : public toolkit::UIScreen {
 public:
  std::function<void()> buyItemCallback;
  std::string price;
  model::Ref<model::ConfigCurrency::Exchange> CurrentExchange;

  void Init() override;
  void ShowSet(model::Ref<model::ConfigCurrency::Exchange> exchange, std::function<void()> callback);
  void SetPrice(const std::string& price);
  void UpdatePurchasedState();
};

}  // namespace lobby
