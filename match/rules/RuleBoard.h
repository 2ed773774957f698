#pragma once
// The referee's working copy of a board: 64 cells indexed x * 8 + y (file-major, the
// order in which the match records list their pieces), so that rays and offsets are
// plain index arithmetic instead of record lookups and text compares.
#include <array>
#include <cstdint>

namespace match {

struct RuleSquare {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const RuleSquare&) const = default;
  constexpr bool OnBoard() const { return x >= 0 && x < 8 && y >= 0 && y < 8; }
  constexpr int Index() const { return x * 8 + y; }
  constexpr RuleSquare Offset(int dx, int dy, int k = 1) const { return {x + dx * k, y + dy * k}; }
};

// `Other` is a piece whose type name the rules do not know: it occupies its square
// and blocks, but neither moves nor attacks.
enum class PieceKind : std::uint8_t { None, Pawn, Knight, Bishop, Rook, Queen, King, Other };

struct Cell {
  PieceKind kind = PieceKind::None;
  bool white = false;
  bool unmoved = false;  // pieceMovesMade == 0; castling rights hang on it
  constexpr bool Empty() const { return kind == PieceKind::None; }
};

class RuleBoard {
 public:
  // Off-board squares read as empty.
  const Cell& At(RuleSquare s) const { return s.OnBoard() ? cells_[s.Index()] : kEmpty; }
  void Place(RuleSquare s, Cell cell) {
    if (s.OnBoard()) cells_[s.Index()] = cell;
  }
  void Clear(RuleSquare s) { Place(s, Cell{}); }

 private:
  static constexpr Cell kEmpty{};
  std::array<Cell, 64> cells_{};
};

constexpr bool IsSlider(PieceKind kind) {
  return kind == PieceKind::Bishop || kind == PieceKind::Rook || kind == PieceKind::Queen;
}

}  // namespace match
