#pragma once
// StoreScreen: the store, three tabs chosen by "Tab Btns" ("Btn Featured", "Btn
// Boards", "Btn Pieces"): the featured offers, the boards and the piece sets. The
// board and piece tabs are built at the first show that finds the offers there; the
// featured tiles at every show until they have had offers, and slam in each time.
#include "platform/core/Routine.h"
#include "toolkit/screens/UIScreen.h"

namespace lobby {

class StoreScreen : public toolkit::UIScreen {
 public:
  static constexpr float kTabFadeSeconds = 0.5f;
  static constexpr float kTileGapSeconds = 0.05f;

  bool FirstLoad_Completed = false;

  void Init() override;
  void Reset() override;
  void TopBarPressed(platform::GameObject* btn);
  platform::Routine FancyIntro();

 protected:
  void OnShow() override;
};

}  // namespace lobby
