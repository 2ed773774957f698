#pragma once
// QuitScreen: the quit confirmation. Nothing opens it, and confirming does nothing:
// a phone game is left through the system.
#include "toolkit/screens/UIScreen.h"

namespace lobby {

class QuitScreen : public toolkit::UIScreen {
 public:
  void Init() override;
};

}  // namespace lobby
