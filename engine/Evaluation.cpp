/*
 * Scores a position from scratch out of the piece bitboards, reading nothing else of the board.
 * Evaluate takes white's sum minus black's, type by type, so the result is positive when white
 * stands better, whoever is to move.
 */
#include "engine/Evaluation.h"

#include "engine/Board.h"
#include "engine/Ops.h"

namespace engine {

// The bitboard is a by-value copy, so popping its bits leaves the board untouched; an empty one
// gives 0.
int Evaluation::Calculate(Bitboard PieceBitboard, int PieceValue, const Table& table) {
  // Counting inside the loop: a population count may not be an instruction on every target.
  int score = 0;
  while (PieceBitboard) score += PieceValue + table[Ops::PopFirstBit(PieceBitboard)];
  return score;
}

int Evaluation::Evaluate(const Board& board) {
  const auto& bb = board.bitboards;
  int score = 0;
  // A white pawn on e4 adds 100 + 20, and a black one on e5 takes the same 120 away.
  score += Calculate(bb[Defs::WPawn], PawnValue, BlackPawnSquareTable) -
           Calculate(bb[Defs::BPawn], PawnValue, WhitePawnSquareTable);
  score += Calculate(bb[Defs::WKnight], KnightValue, BlackKnightSquareTable) -
           Calculate(bb[Defs::BKnight], KnightValue, WhiteKnightSquareTable);
  score += Calculate(bb[Defs::WBishop], BishopValue, BlackBishopSquareTable) -
           Calculate(bb[Defs::BBishop], BishopValue, WhiteBishopSquareTable);
  score += Calculate(bb[Defs::WRook], RookValue, BlackRookSquareTable) -
           Calculate(bb[Defs::BRook], RookValue, WhiteRookSquareTable);
  score += Calculate(bb[Defs::WQueen], QueenValue, BlackQueenSquareTable) -
           Calculate(bb[Defs::BQueen], QueenValue, WhiteQueenSquareTable);
  score += Calculate(bb[Defs::WKing], KingValue, BlackKingMiddleGameSquareTable) -
           Calculate(bb[Defs::BKing], KingValue, WhiteKingMiddleGameSquareTable);
  return score;
}

}  // namespace engine
