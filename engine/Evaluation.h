/*
 * Holds the piece values and square tables behind the static score, all computed at compile time.
 * The handwritten tables serve white and their rank mirrors serve black, so both colours are
 * valued by the same numbers. PieceSquare folds value, table and colour sign into one lookup,
 * while Evaluate derives the same sum from the bitboards. A changed value or table entry reaches
 * both paths, but a change to how Evaluate combines them must also be made in PieceSquare.
 */
#pragma once

#include <array>

#include "engine/Defs.h"

namespace engine {

class Board;

namespace detail {
// The exclusive-or with 56 flips the rank and keeps the file: entry 52 (e2) is taken from entry 12
// (e7). It stands outside the struct because the struct's own constexpr tables could not be
// initialised by calling one of its member functions.
constexpr std::array<int, 64> MirrorTable(const std::array<int, 64>& t) {
  std::array<int, 64> m{};
  for (int s = 0; s < 64; ++s) m[s] = t[s ^ 56];
  return m;
}
}  // namespace detail

// Static evaluation: material plus piece-square values, from white's side.
struct Evaluation {
  // With one king on each side the king values cancel out.
  static constexpr int PawnValue = 100, KnightValue = 300, BishopValue = 300, RookValue = 500,
                       QueenValue = 900, KingValue = 32000;

  using Table = std::array<int, 64>;

  // Indexed by square (a8 first); these score the white pieces.
  // clang-format off
  static constexpr Table BlackPawnSquareTable = {
       0,   0,   0,   0,   0,   0,   0,   0,
      50,  50,  50,  50,  50,  50,  50,  50,
      10,  10,  20,  30,  30,  20,  10,  10,
       5,   5,  10,  25,  25,  10,   5,   5,
       0,   0,   0,  20,  20,   0,   0,   0,
       5,  -5, -10,   0,   0, -10,  -5,   5,
       5,  10,  10, -20, -20,  10,  10,   5,
       0,   0,   0,   0,   0,   0,   0,   0};
  static constexpr Table BlackKnightSquareTable = {
     -50, -40, -30, -30, -30, -30, -40, -50,
     -40, -20,   0,   0,   0,   0, -20, -40,
     -30,   0,  10,  15,  15,  10,   0, -30,
     -30,   5,  15,  20,  20,  15,   5, -30,
     -30,   0,  15,  20,  20,  15,   0, -30,
     -30,   5,  10,  15,  15,  10,   5, -30,
     -40, -20,   0,   5,   5,   0, -20, -40,
     -50, -40, -30, -30, -30, -30, -40, -50};
  static constexpr Table BlackBishopSquareTable = {
     -20, -10, -10, -10, -10, -10, -10, -20,
     -10,   0,   0,   0,   0,   0,   0, -10,
     -10,   0,   5,  10,  10,   5,   0, -10,
     -10,   5,   5,  10,  10,   5,   5, -10,
     -10,   0,  10,  10,  10,  10,   0, -10,
     -10,  10,  10,  10,  10,  10,  10, -10,
     -10,   5,   0,   0,   0,   0,   5, -10,
     -20, -10, -10, -10, -10, -10, -10, -20};
  static constexpr Table BlackRookSquareTable = {
       0,   0,   0,   0,   0,   0,   0,   0,
       5,  10,  10,  10,  10,  10,  10,   5,
      -5,   0,   0,   0,   0,   0,   0,  -5,
      -5,   0,   0,   0,   0,   0,   0,  -5,
      -5,   0,   0,   0,   0,   0,   0,  -5,
      -5,   0,   0,   0,   0,   0,   0,  -5,
      -5,   0,   0,   0,   0,   0,   0,  -5,
       0,   0,   0,   5,   5,   0,   0,   0};
  // Not symmetric between the wings: a4 gives 0 and h4 gives -5. Mirroring keeps files, so black
  // finds the same values on a5 and h5.
  static constexpr Table BlackQueenSquareTable = {
     -20, -10, -10,  -5,  -5, -10, -10, -20,
     -10,   0,   0,   0,   0,   0,   0, -10,
     -10,   0,   5,   5,   5,   5,   0, -10,
      -5,   0,   5,   5,   5,   5,   0,  -5,
       0,   0,   5,   5,   5,   5,   0,  -5,
     -10,   5,   5,   5,   5,   5,   0, -10,
     -10,   0,   5,   0,   0,   0,   0, -10,
     -20, -10, -10,  -5,  -5, -10, -10, -20};
  // Used at every stage of the game, since Evaluate has no separate endgame table. The king gains
  // 30 by going from e1 to g1.
  static constexpr Table BlackKingMiddleGameSquareTable = {
     -30, -40, -40, -50, -50, -40, -40, -30,
     -30, -40, -40, -50, -50, -40, -40, -30,
     -30, -40, -40, -50, -50, -40, -40, -30,
     -30, -40, -40, -50, -50, -40, -40, -30,
     -20, -30, -30, -40, -40, -30, -30, -20,
     -10, -20, -20, -20, -20, -20, -20, -10,
      20,  20,   0,   0,   0,   0,  20,  20,
      20,  30,  10,   0,   0,  10,  30,  20};
  // clang-format on

  // Rank mirrors (entry s = entry s ^ 56); these score the black pieces.
  static constexpr Table WhitePawnSquareTable = detail::MirrorTable(BlackPawnSquareTable);
  static constexpr Table WhiteKnightSquareTable = detail::MirrorTable(BlackKnightSquareTable);
  static constexpr Table WhiteBishopSquareTable = detail::MirrorTable(BlackBishopSquareTable);
  static constexpr Table WhiteRookSquareTable = detail::MirrorTable(BlackRookSquareTable);
  static constexpr Table WhiteQueenSquareTable = detail::MirrorTable(BlackQueenSquareTable);
  static constexpr Table WhiteKingMiddleGameSquareTable = detail::MirrorTable(BlackKingMiddleGameSquareTable);

  // Value plus square value of a piece code on a square, from white's side (black pieces
  // count negative); codes 0 and 13..15 count 0. The board keeps the sum of these up to
  // date move by move, which always equals Evaluate.
  static constexpr std::array<std::array<int, 64>, 16> PieceSquare = [] {
    // Sixteen rows let any four-bit piece code index the table without a check, and the zero fill
    // covers codes that are no piece.
    std::array<std::array<int, 64>, 16> t{};
    // Both lists and the values must follow the order of the piece codes, pawn to king, because
    // kind is added to WPawn and BPawn.
    const Table* white[] = {&BlackPawnSquareTable, &BlackKnightSquareTable, &BlackBishopSquareTable,
                            &BlackRookSquareTable, &BlackQueenSquareTable, &BlackKingMiddleGameSquareTable};
    const Table* black[] = {&WhitePawnSquareTable, &WhiteKnightSquareTable, &WhiteBishopSquareTable,
                            &WhiteRookSquareTable, &WhiteQueenSquareTable, &WhiteKingMiddleGameSquareTable};
    const int values[] = {PawnValue, KnightValue, BishopValue, RookValue, QueenValue, KingValue};
    for (int kind = 0; kind < 6; ++kind) {
      for (int s = 0; s < 64; ++s) {
        t[Defs::WPawn + kind][s] = values[kind] + (*white[kind])[s];
        // Black pawn on e7: mirrored entry 12 is -20, so -(100 - 20) = -80 is stored, cancelling
        // the 80 of a white pawn on e2.
        t[Defs::BPawn + kind][s] = -(values[kind] + (*black[kind])[s]);
      }
    }
    return t;
  }();

  static int Evaluate(const Board& board);
  static int Calculate(Bitboard PieceBitboard, int PieceValue, const Table& table);
};

// Pins the orientation: the 50 belongs to a pawn one step from promotion, on e7 for white and e2
// for black.
static_assert(Evaluation::BlackPawnSquareTable[E7] == 50 && Evaluation::WhitePawnSquareTable[E2] == 50);

}  // namespace engine
