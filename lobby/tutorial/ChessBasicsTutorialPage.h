#pragma once
// ChessBasicsTutorialPage: the lesson menu of the basics (castling, en passant,
// promotion); its "EnPassant" lesson opens the reward on the hub.
#include "lobby/tutorial/ChessTutorialPage.h"

namespace lobby {

class ChessBasicsTutorialPage : public ChessTutorialPage {
 public:
  static constexpr const char* kKey = "Tutorial_Basic";

 protected:
  const char* Key() const override { return kKey; }
};

}  // namespace lobby
