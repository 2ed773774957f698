#pragma once
// GamePausedScreen: the pause menu of a match: continue, leave (the resign prompt)
// and restart, which a local match confirms first and an online match cannot do
// (it opens the resign prompt instead).
#include "toolkit/screens/UIScreen.h"

namespace match {

class GamePausedScreen : public toolkit::UIScreen {
 public:
  static constexpr const char* kRestartQuestion = "Are you sure you want to restart the match?";

  void Init() override;

 private:
  void Restart();
};

}  // namespace match
