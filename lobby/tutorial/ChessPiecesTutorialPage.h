#pragma once
// ChessPiecesTutorialPage: the lesson menu of the pieces ("Pawn" first, which also
// opens the basics menu on the hub).
#include "lobby/tutorial/ChessTutorialPage.h"

namespace lobby {

class ChessPiecesTutorialPage : public ChessTutorialPage {
 public:
  static constexpr const char* kKey = "Tutorial_Piece";

 protected:
  const char* Key() const override { return kKey; }
};

}  // namespace lobby
