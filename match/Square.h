#pragma once
// A logical square of the match: x the file (a = 0), y the rank minus one.
#include "model/Piece.h"

namespace match {

using Square = model::Piece::PiecePosition;

}  // namespace match
