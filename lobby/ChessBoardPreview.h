#pragma once
// ChessBoardPreview: the lobby's picture of the chosen board with the two sides of
// the chosen piece set on it, the player's own side nearest.
#include <string>

#include "platform/core/Routine.h"
#include "toolkit/ChildDict.h"

namespace lobby {

class ChessBoardPreview : public toolkit::ChildDict {
 public:
  static constexpr const char* kLoadFailed = "Failed to load Piece preview";

  // `board` names the sprite.
  void SetBoard(const std::string& board);
  // Loads both previews at once; a side that fails to load keeps its picture. The
  // caller starts the routine.
  platform::Routine SetPieces(std::string chesspieceset, bool i_am_white);

  static std::string OpponentKey(const std::string& set, bool i_am_white);
  static std::string PlayerKey(const std::string& set, bool i_am_white);
};

}  // namespace lobby
