#pragma once
// One piece of a match's record board.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "model/codec/Model.h"

namespace model {

class Piece : public Model {
 public:
  MODEL_NESTED_ENUM(PieceType, PAWN, KNIGHT, BISHOP, ROOK, QUEEN, KING)

  static constexpr std::int32_t kBoardSize = 8;

  // A square: x the file (a = 0), y the rank minus one. A plain record, not a Model.
  struct PiecePosition {
    std::int32_t x = 0;
    std::int32_t y = 0;

    PiecePosition() = default;
    PiecePosition(std::int32_t px, std::int32_t py) : x(px), y(py) {}

    PiecePosition offset(std::int32_t dx, std::int32_t dy) const { return {x + dx, y + dy}; }
    PiecePosition offset(std::int32_t dx, std::int32_t dy, std::int32_t multiple) const {
      return {x + dx * multiple, y + dy * multiple};
    }
    bool isWithinBounds() const { return x >= 0 && x < kBoardSize && y >= 0 && y < kBoardSize; }
    std::size_t Hash() const { return static_cast<std::size_t>(x ^ y); }
    friend bool operator==(const PiecePosition&, const PiecePosition&) = default;

    MODEL_VALUE_RECORD(PiecePosition, x, y)
  };

  Piece() = default;
  Piece(bool white, PieceType type, std::int32_t x, std::int32_t y);

  bool pieceWhite = false;
  Text pieceType;
  std::int32_t pieceMovesMade = 0;
  std::int32_t pieceX = 0;
  std::int32_t pieceY = 0;

  void SetPiecePosition(std::int32_t x, std::int32_t y);
  void PieceMoved() { ++pieceMovesMade; }
  void PieceUndoMove() { --pieceMovesMade; }
  bool IsColour(bool white) const { return pieceWhite == white; }
  PiecePosition GetPiecePosition() const { return {pieceX, pieceY}; }
  bool IsSlider() const;

  // Same record type and all five fields equal. Pieces hash by identity (their address).
  friend bool operator==(const Piece& a, const Piece& b);

  MODEL_RECORD(Piece, Model, "com.orvek.tabby.game.model.Piece", pieceWhite, pieceType, pieceMovesMade, pieceX,
               pieceY)
};

// The board: matchBoard[x][y], an empty square holds null.
using Board = std::vector<std::vector<Ref<Piece>>>;

}  // namespace model

template <>
struct std::hash<model::Piece::PiecePosition> {
  std::size_t operator()(const model::Piece::PiecePosition& p) const noexcept { return p.Hash(); }
};
