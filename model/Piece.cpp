/*
 * Implements piece placement and comparison; moving a piece here leaves pieceMovesMade alone,
 * since PieceMoved and PieceUndoMove keep that count.
 */
#include "model/Piece.h"

#include <typeinfo>

namespace model {

Piece::Piece(bool white, PieceType type, std::int32_t x, std::int32_t y)
    : pieceWhite(white), pieceType(EnumName(type)), pieceX(x), pieceY(y) {}

void Piece::SetPiecePosition(std::int32_t x, std::int32_t y) {
  pieceX = x;
  pieceY = y;
}

bool Piece::IsSlider() const { return pieceType == "BISHOP" || pieceType == "ROOK" || pieceType == "QUEEN"; }

bool operator==(const Piece& a, const Piece& b) {
  // A rook that left its square and came back, with two moves counted, differs from one that never
  // moved.
  return typeid(a) == typeid(b) && a.pieceWhite == b.pieceWhite && a.pieceType == b.pieceType &&
         a.pieceMovesMade == b.pieceMovesMade && a.pieceX == b.pieceX && a.pieceY == b.pieceY;
}

}  // namespace model
