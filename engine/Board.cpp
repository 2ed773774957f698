/*
 * Sets up a position from a FEN string, plays checked moves for the game, and keeps the table from
 * which the search's best line is read back. Legality is found by trial: a generated move is made,
 * the king is tested, and the move is undone. These trials share CheckingMoves, so one list must
 * be finished with before the next is generated.
 */
#include "engine/Board.h"

#include <algorithm>

#include "engine/FEN.h"
#include "engine/Magics.h"
#include "engine/Move.h"

namespace engine {

// The key, the occupancy and the score are derived from the pieces, so they come after the FEN is
// read; from then on MakeMove only adjusts them.
Board::Board(std::string_view Fen) {
  Magics::Init();
  Zobrist::Init();
  InitPVTable(PvTableSizeMB);
  FEN::BoardFromFen(*this, Fen);
  Position = Zobrist::GetHashPosition(*this);
  UpdateOccupancy();
  Material = Evaluation::Evaluate(*this);
}

void Board::UpdateOccupancy() {
  occupancy[Defs::White] = 0;
  occupancy[Defs::Black] = 0;
  for (int code = Defs::WPawn; code <= Defs::WKing; ++code) occupancy[Defs::White] |= bitboards[code];
  for (int code = Defs::BPawn; code <= Defs::BKing; ++code) occupancy[Defs::Black] |= bitboards[code];
}

Squares Board::IsInCheck() const {
  const Bitboard king = bitboards[SideToPlay == Defs::White ? Defs::WKing : Defs::BKing];
  if (king && IsAttacked(king, 1 - SideToPlay)) return static_cast<Squares>(Ops::FirstBit(king));
  return None;
}

bool Board::MoveExists(int move) {
  const int count = MoveGen::GenerateMoves(*this, CheckingMoves, 0, 0);
  for (int i = 0; i < count; ++i) {
    const int candidate = CheckingMoves[i].move;
    MakeMove(candidate);
    const bool illegal = MoveWasIllegal();
    UndoMove();
    if (candidate == move && !illegal) return true;
  }
  return false;
}

// HistorySize is 2056, so the last move accepted is at ply 2054; the replies tried after it then
// use History[2055], the final entry.
bool Board::MakeMoveWithCheck(int move) {
  if (State != BoardState::InProgress) return false;
  if (FiftyMove >= 100) {
    State = BoardState::StaleMate;
    return false;
  }
  // Only a generated, legal move is played: anything else could index past the tables.
  if (ply >= HistorySize - 1 || !MoveExists(move)) return false;
  MakeMove(move);

  bool anyLegal = false;
  const int count = MoveGen::GenerateMoves(*this, CheckingMoves, 0, 0);
  for (int i = 0; i < count && !anyLegal; ++i) {
    MakeMove(CheckingMoves[i].move);
    anyLegal = !MoveWasIllegal();
    UndoMove();
  }
  if (!anyLegal) {
    // The state names the side that is mated, not the winner.
    if (SideToPlay == Defs::Black && IsAttacked(bitboards[Defs::BKing], Defs::White)) {
      State = BoardState::BlackMate;
    } else if (SideToPlay == Defs::White && IsAttacked(bitboards[Defs::WKing], Defs::Black)) {
      State = BoardState::WhiteMate;
    } else if (!IsAttacked(bitboards[Defs::BKing], Defs::White) && !IsAttacked(bitboards[Defs::WKing], Defs::Black)) {
      State = BoardState::StaleMate;
    }
  }
  if (IsRepetition()) State = BoardState::Repetition;
  return true;
}

// 2 MB gives 2 * 1048576 / 16 = 131072 entries, a power of two, so PvSlot can mask. The 64-bit
// product keeps large sizes from overflowing, and the minimum of 1 keeps a slot to index.
void Board::InitPVTable(int TableSizeInMB) {
  PvTable.numEntries = std::max(1, static_cast<int>(static_cast<std::int64_t>(TableSizeInMB) * 1048576 / 16));
  PvTable.data.assign(static_cast<std::size_t>(PvTable.numEntries), PVEntry{});
}

void Board::ClearPVTable() {
  for (PVEntry& entry : PvTable.data) entry = PVEntry{};
}

std::size_t Board::PvSlot() const {
  // Position is never negative, so for a power-of-two table the mask is the remainder.
  const auto n = static_cast<std::uint64_t>(PvTable.numEntries);
  const auto p = static_cast<std::uint64_t>(Position);
  return static_cast<std::size_t>((n & (n - 1)) == 0 ? p & (n - 1) : p % n);
}

// The newest move replaces whatever held the slot: with 131072 entries, keys 5 and 131077 both
// land in slot 5. ProbePVTable therefore compares the whole key.
void Board::StorePVMove(int move) {
  PVEntry& entry = PvTable.data[PvSlot()];
  entry.move = move;
  entry.hash = Position;
}

int Board::ProbePVTable() const {
  const PVEntry& entry = PvTable.data[PvSlot()];
  return entry.hash == Position ? entry.move : 0;
}

int Board::GetPVLine(int depth) {
  int m = ProbePVTable();
  if (depth <= 0 || m == 0) return 0;
  int count = 0;
  const int limit = depth < Defs::MaxDepth ? depth : Defs::MaxDepth;
  // The limit ends a line that runs in a circle, and MoveExists stops at a move that is not legal
  // here.
  while (m != 0 && count < limit && MoveExists(m)) {
    MakeMove(m);
    PvArray[count++] = m;
    m = ProbePVTable();
  }
  for (int i = 0; i < count; ++i) UndoMove();
  return count;
}

}  // namespace engine
