#pragma once
// AccountBindingconfirmation: a confirmation screen that only closes itself
// ("NoButton"); nothing opens it.
#include "toolkit/screens/UIScreen.h"

namespace lobby {

class AccountBindingconfirmation : public toolkit::UIScreen {
 public:
  void Init() override;
};

}  // namespace lobby
