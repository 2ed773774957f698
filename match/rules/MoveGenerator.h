#pragma once
// The legal moves of one side, listed in the fixed order the match prompt promises:
// own pieces file by file (a to h), rank by rank within a file, and for each piece its
// candidates in the piece's own direction order. Moves that the position forbids are
// listed apart, each naming the opposing pieces that forbid it.
//
// Legality comes from geometry around the king rather than from trying each move:
// checking pieces and their check lines, pins with the squares a pinned piece may still
// reach, the squares the king may not step on, and the en passant pin along the
// king's rank (both pawns leaving the rank at once).
#include <optional>

#include "match/rules/RuleBoard.h"
#include "match/rules/RuleMove.h"

namespace match {

class MoveGenerator {
 public:
  static RuleMoveLists Generate(const RuleBoard& board, bool white, const std::optional<LastMove>& last);

  // Constants of a side.
  static constexpr int PawnStartingY(bool white) { return white ? 1 : 6; }
  static constexpr int PawnDirectionY(bool white) { return white ? 1 : -1; }
  static constexpr int PromotionY(bool white) { return white ? 7 : 0; }
  static constexpr int EnPassantY(bool white) { return white ? 4 : 3; }
  static constexpr RuleSquare KingStartingPos(bool white) { return white ? RuleSquare{4, 0} : RuleSquare{4, 7}; }
};

}  // namespace match
