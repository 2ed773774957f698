#pragma once
// One move of the 3D match. Owner and Target are weak: a captured piece may be
// destroyed while the move is still held in the history.
#include <vector>
#include "match/MoveType.h"
#include "match/Square.h"
#include "platform/core/Ref.h"

namespace match {

class ChessPiece;

struct Move {
  MoveType Type = MoveType::Setup;
  Square OwnerPosition;
  platform::Ref<ChessPiece> Owner;
  Square TargetPosition;
  // The captured piece (Eat, Check, EnPassant) or the rook (Castle).
  platform::Ref<ChessPiece> Target;
  // For a move the prompt lists as not playable: the squares that would attack the own king.
  std::vector<Square> ThreateningPositions;
};

}  // namespace match
