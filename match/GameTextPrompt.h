#pragma once
// GameTextPrompt: the resign prompt. Yes gives the match up and shows the defeat at
// once: a local match ends here and is reported by the match flow, an online match
// sends the resign action to the server.
#include "toolkit/screens/UIScreen.h"

namespace match {

class GameTextPrompt : public toolkit::UIScreen {
 public:
  void Init() override;

  // The client model holds a match played against the local referee.
  static bool InLocalMatch();

 private:
  static void Resign();
};

}  // namespace match
