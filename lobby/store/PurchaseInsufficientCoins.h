#pragma once
// PurchaseInsufficientCoins: too few coins for an offer; its yes leads to the coin shop.
#include "toolkit/screens/UIScreen.h"

namespace lobby {

class PurchaseInsufficientCoins : public toolkit::UIScreen {
 public:
  static constexpr float kShowPopScale = 1.2f;

  void Init() override;

 protected:
  float ShowPopScale() const override { return kShowPopScale; }
};

}  // namespace lobby
