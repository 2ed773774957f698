#pragma once
// ShopScreenTest: a list of shop items numbered from 0, each button logging the item
// it belongs to.
#include "toolkit/screens/UIScreen.h"

namespace platform {
class Button;
}

namespace toolkit {

class ShopScreenTest final : public UIScreen {
 public:
  void Init() override;
  void ButtonPressed(const platform::Button& button);
};

}  // namespace toolkit
