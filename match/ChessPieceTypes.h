#pragma once
// Piece types as the piece sets and the position string number them.

namespace match {

enum class ChessPieceTypes { NOPIECETYPE = 0, PAWN = 1, KNIGHT = 2, BISHOP = 3, ROOK = 4, QUEEN = 5, KING = 6 };

}  // namespace match
