#pragma once
// PromoPopUp: the promotion shown over the daily-reward calendar; its picture leads
// to the store.
#include "toolkit/screens/UIScreen.h"

namespace lobby {

class PromoPopUp : public toolkit::UIScreen {
 public:
  void Init() override;
};

}  // namespace lobby
