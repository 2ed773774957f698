#pragma once
// One move of a side's lists as the generator finds it, before it becomes a record.
#include <cstdint>
#include <vector>

#include "match/rules/RuleBoard.h"

namespace match {

enum class RuleMoveType : std::uint8_t { Normal, Promotion, EnPassant, Castling };

struct RuleMove {
  RuleMoveType type = RuleMoveType::Normal;
  RuleSquare from;
  RuleSquare to;
  bool hasCaptured = false;
  RuleSquare captured;       // en passant: the passed pawn's square, not `to`
  bool isCastling = false;
  RuleSquare castleFrom;     // the rook's squares
  RuleSquare castleTo;
  // For a threatened move, the opposing pieces that forbid it; empty for available moves.
  std::vector<RuleSquare> threats;
};

struct RuleMoveLists {
  std::vector<RuleMove> available;  // the order is the contract: a request sends an index
  std::vector<RuleMove> threatened;
  int checkers = 0;
  bool singleKing = true;  // false: the side has no king or several, and no lists
};

// The move that led to the position, for en passant.
struct LastMove {
  RuleSquare from;
  RuleSquare to;
};

}  // namespace match
