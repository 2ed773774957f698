#pragma once
// ModeSelectionScreen: against the engine or against a player; either opens the lobby.
#include "toolkit/screens/UIScreen.h"

namespace lobby {

class ModeSelectionScreen : public toolkit::UIScreen {
 public:
  void Init() override;
};

}  // namespace lobby
