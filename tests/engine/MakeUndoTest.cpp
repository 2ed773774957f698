/*
 * Plays moves on a board and takes them back, checking castling rights, en passant square,
 * fifty-move count, hash and piece placement on the way. A Snapshot taken before a move is
 * compared with one taken after the undo, so a field that is not restored shows up. Later tests
 * cover MakeMoveWithCheck, which refuses moves and sets the game state, where plain MakeMove just
 * plays. The Zobrist tests pin down the keys behind the position hash.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "TestPositions.h"
#include "engine/Move.h"
#include "engine/MoveGen.h"
#include "engine/Perft.h"

namespace engine {
namespace {

using enginetest::MakeBoard;
using enginetest::Snapshot;

// Looks a move up by its two squares, so tests need not spell out piece, capture and flag. The
// generator does not filter out moves that expose the king, so neither does this. Where several
// promotions share the squares, the first generated one is returned. With no match the test is
// marked failed and 0 comes back.
int Legal(Board& b, int from, int to) {
  std::vector<SMove> moves(Defs::MaxMoves);
  const int n = MoveGen::GenerateMoves(b, moves.data(), 0, 0);
  for (int i = 0; i < n; ++i) {
    if (Move::GetFrom(moves[i].move) == from && Move::GetTo(moves[i].move) == to) return moves[i].move;
  }
  ADD_FAILURE() << "no move " << from << "-" << to;
  return 0;
}

void Play(Board& b, int from, int to) { b.MakeMove(Legal(b, from, to)); }

TEST(MakeUndoTest, DoublePushSetsEnPassantAndNextMoveClearsIt) {
  auto b = MakeBoard(std::string(FEN::Default));
  Play(*b, E2, E4);
  // The en passant square is the one the pawn passed over, not the one it stands on.
  EXPECT_EQ(b->EnPassantSq, E3);
  EXPECT_EQ(b->FiftyMove, 0);
  EXPECT_EQ(b->SideToPlay, Defs::Black);
  EXPECT_EQ(b->pieces[E4], Defs::WPawn);
  EXPECT_EQ(b->pieces[E2], Defs::Empty);
  Play(*b, G8, F6);
  EXPECT_EQ(b->EnPassantSq, None);
  EXPECT_EQ(b->FiftyMove, 1);
  EXPECT_EQ(b->ply, 2);
}

TEST(MakeUndoTest, CastlingMovesTheRookAndDropsTheRights) {
  auto b = MakeBoard("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  const Snapshot before(*b);
  b->MakeMove(Move::WhiteKingSide);
  EXPECT_EQ(b->pieces[G1], Defs::WKing);
  EXPECT_EQ(b->pieces[F1], Defs::WRook);
  EXPECT_EQ(b->pieces[H1], Defs::Empty);
  EXPECT_EQ(b->WRook(), (Bitboard{1} << A1) | (Bitboard{1} << F1));
  // White's castling drops both of White's rights and leaves Black's two alone.
  EXPECT_EQ(b->CastlePermission, Defs::CastleRightsKBCa | Defs::CastleRightsQBCa);
  b->UndoMove();
  EXPECT_EQ(Snapshot(*b), before);
  b->MakeMove(Legal(*b, A1, A8));
  EXPECT_EQ(b->CastlePermission, Defs::CastleRightsKWCa | Defs::CastleRightsKBCa);  // a1 rook left, a8 rook taken
}

// Any king move gives up both rights of its side, not only castling: with the other
// reading a king that steps out and back could still castle (Kiwipete fails at depth 3).
TEST(MakeUndoTest, EveryKingMoveClearsBothRights) {
  auto b = MakeBoard("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  Play(*b, E1, D1);
  // White's king move must clear the two low bits, and Black's must then clear the rest.
  EXPECT_EQ(b->CastlePermission & 3, 0);
  Play(*b, E8, F8);
  EXPECT_EQ(b->CastlePermission, 0);
  // Kings and rooks are all back on their first squares with free paths between them, so nothing
  // but the lost rights can keep castling out of the list.
  Play(*b, D1, E1);
  Play(*b, F8, E8);
  std::vector<SMove> moves(Defs::MaxMoves);
  const int n = MoveGen::GenerateMoves(*b, moves.data(), 0, 0);
  for (int i = 0; i < n; ++i) EXPECT_FALSE(Move::IsCastle(moves[i].move));
  auto kiwi = MakeBoard(enginetest::PerftCases()[1].fen);
  EXPECT_EQ(Perft::Count(*kiwi, 3), 97862u);
}

TEST(MakeUndoTest, CapturingTheA8RookRemovesBlacksQueenSide) {
  auto b = MakeBoard("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  b->MakeMove(Legal(*b, A1, A8));
  EXPECT_EQ(b->CastlePermission & Defs::CastleRightsQBCa, 0);
  EXPECT_EQ(b->CastlePermission & Defs::CastleRightsKBCa, Defs::CastleRightsKBCa);
  // The bitboard must lose the captured a8 rook as well; White's rook now on that square belongs
  // to another bitboard.
  EXPECT_EQ(b->BRook(), Bitboard{1} << H8);
  EXPECT_EQ(b->FiftyMove, 0);
}

TEST(MakeUndoTest, KnightsOutAndBackReturnToTheRootHash) {
  auto b = MakeBoard(std::string(FEN::Default));
  const std::int64_t root = b->Position;
  Play(*b, G1, F3);
  Play(*b, G8, F6);
  EXPECT_NE(b->Position, root);
  Play(*b, F3, G1);
  Play(*b, F6, G8);
  // The hash matches because placement, side to move, castling rights and en passant state are all
  // as at the start. The fifty-move count is 4 by now, so it must stay out of the hash.
  EXPECT_EQ(b->Position, root);
  EXPECT_EQ(b->FiftyMove, 4);
}

TEST(MakeUndoTest, PromotionAndEnPassantUndo) {
  // The four positions cover a promotion by push and by capture on a8, en passant for White, en
  // passant for Black, and a black promotion that can take the h1 rook and with it White's
  // castling right.
  for (const char* fen : {"r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1",
                          "4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1", "4k3/8/8/8/8/8/6p1/4K2R b K - 0 1"}) {
    auto b = MakeBoard(fen);
    const Snapshot before(*b);
    std::vector<SMove> moves(Defs::MaxMoves);
    const int n = MoveGen::GenerateMoves(*b, moves.data(), 0, 0);
    for (int i = 0; i < n; ++i) {
      b->MakeMove(moves[i].move);
      // A board built anew from the FEN serves as the reference for the state that MakeMove
      // updated step by step.
      Board fresh(FEN::FenFromBoard(*b));
      // The mailbox, bitboards and occupancy after the move describe one position.
      EXPECT_EQ(b->pieces, fresh.pieces) << fen << " " << Move::PrintMove(moves[i].move);
      EXPECT_EQ(b->bitboards, fresh.bitboards) << fen << " " << Move::PrintMove(moves[i].move);
      EXPECT_EQ(b->occupancy, fresh.occupancy) << fen << " " << Move::PrintMove(moves[i].move);
      b->UndoMove();
      EXPECT_EQ(Snapshot(*b), before) << fen << " " << Move::PrintMove(moves[i].move);
    }
  }
}

TEST(MakeUndoTest, UndoWithoutMovesDoesNothing) {
  auto b = MakeBoard(std::string(FEN::Default));
  const Snapshot before(*b);
  b->UndoMove();
  EXPECT_EQ(Snapshot(*b), before);
}

TEST(MakeUndoTest, MoveExistsRejectsPinnedAndWrongSideMoves) {
  auto b = MakeBoard("4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1");
  // The bishop is pinned on the e-file by the rook on e7, so d3 would expose the king, while d1 is
  // off that file. The rook move belongs to the side not on turn, and 0 stands for no move.
  EXPECT_FALSE(b->MoveExists(Move::CreateMove(E2, D3, Defs::WBishop, 0, 0)));
  EXPECT_TRUE(b->MoveExists(Move::CreateMove(E1, D1, Defs::WKing, 0, 0)));
  EXPECT_FALSE(b->MoveExists(Move::CreateMove(E7, E6, Defs::BRook, 0, 0)));
  EXPECT_FALSE(b->MoveExists(0));
}

TEST(MakeUndoTest, MakeMoveWithCheckSetsTheState) {
  auto mate = MakeBoard("6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1");
  // The squares are right, but a1 holds a rook, so the encoded move equals none in the list.
  EXPECT_FALSE(mate->MakeMoveWithCheck(Move::CreateMove(A1, A2, Defs::WBishop, 0, 0)));  // not generated
  EXPECT_TRUE(mate->MakeMoveWithCheck(Move::CreateMove(A1, A8, Defs::WRook, 0, 0)));
  // BlackMate means that Black is the side mated: its own pawns shut the king in on the back rank.
  EXPECT_EQ(mate->State, BoardState::BlackMate);
  EXPECT_FALSE(mate->MakeMoveWithCheck(Move::CreateMove(G8, H8, Defs::BKing, 0, 0)));

  auto stale = MakeBoard("7k/8/5Q2/8/8/8/8/K7 w - - 0 1");
  EXPECT_TRUE(stale->MakeMoveWithCheck(Move::CreateMove(F6, F7, Defs::WQueen, 0, 0)));
  // From f7 the queen covers g8, g7 and h7 without giving check to h8.
  EXPECT_EQ(stale->State, BoardState::StaleMate);

  auto pinned = MakeBoard("4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1");
  const Snapshot before(*pinned);
  EXPECT_FALSE(pinned->MakeMoveWithCheck(Move::CreateMove(E2, D3, Defs::WBishop, 0, 0)));
  // Whether the king is exposed shows once the move is on the board, so a refusal has to leave no
  // trace of it.
  EXPECT_EQ(Snapshot(*pinned), before);
}

// A position counts as repeated once it stood three times before within the moves
// since the last capture or pawn move: after Nf3 for the fourth time, at ply 13.
TEST(MakeUndoTest, RepetitionAfterTheFourthKnightsDance) {
  auto b = MakeBoard(std::string(FEN::Default));
  const int dance[4][2] = {{G1, F3}, {G8, F6}, {F3, G1}, {F6, G8}};
  for (int ply = 0; ply < 13; ++ply) {
    const auto& m = dance[ply % 4];
    ASSERT_TRUE(b->MakeMoveWithCheck(Legal(*b, m[0], m[1]))) << ply;
    // Nf3 is played at loop values 0, 4, 8 and 12. The position after it has therefore stood three
    // times before when the last one is made.
    EXPECT_EQ(b->IsRepetition(), ply == 12) << ply;
  }
  EXPECT_EQ(b->State, BoardState::Repetition);
  EXPECT_FALSE(b->MakeMoveWithCheck(Legal(*b, G8, F6)));
}

// The undo history bounds the moves one board can take: a checked move whose replies
// would need a record past its end is refused, and the board stays as it was.
TEST(MakeUndoTest, MakeMoveWithCheckRefusesWhenTheHistoryIsFull) {
  auto b = MakeBoard(std::string(FEN::Default));
  const int dance[4][2] = {{G1, F3}, {G8, F6}, {F3, G1}, {F6, G8}};
  // Play goes through MakeMove, which does not end the game on repetition, so the dance can run on
  // until one free record is left. That record would hold the next move, and a reply would need
  // one more.
  while (b->ply < Board::HistorySize - 1) {
    const auto& m = dance[b->ply % 4];
    Play(*b, m[0], m[1]);
  }
  // As if a pawn had just moved: the dance alone would end the game by the fifty-move count.
  b->FiftyMove = 0;
  ASSERT_EQ(b->State, BoardState::InProgress);
  const Snapshot before(*b);
  const auto& next = dance[b->ply % 4];
  EXPECT_FALSE(b->MakeMoveWithCheck(Legal(*b, next[0], next[1])));
  EXPECT_EQ(Snapshot(*b), before);
}

TEST(ZobristTest, KeysAreNonNegativeAndFixed) {
  Zobrist::Init();
  std::set<std::int64_t> seen;
  for (const auto& square : Zobrist::Pieces) {
    for (const std::int64_t key : square) {
      EXPECT_GE(key, 0);
      seen.insert(key);
    }
  }
  for (const std::int64_t key : Zobrist::CastleRights) EXPECT_GE(key, 0);
  // The set drops duplicates, so 64 * 13 = 832 entries prove that no two piece keys are equal.
  EXPECT_EQ(seen.size(), 64u * 13u);
  const std::int64_t first = Zobrist::CastleRights[0];
  Zobrist::Init();  // a second call keeps the keys
  EXPECT_EQ(Zobrist::CastleRights[0], first);
  // The first castling key is the first number drawn from seed 700. Drawing the keys in another
  // order would change their values and fail here.
  std::mt19937_64 rnd(700);
  EXPECT_EQ(first, Zobrist::NextInt64(rnd));
}

TEST(ZobristTest, TheSmallestValueGivesANonNegativeKey) {
  // The sign bit is cleared rather than the number negated: the smallest value has no positive
  // counterpart in 64 bits, and all ones must give the largest value, not 1.
  EXPECT_EQ(Zobrist::KeyFromBits(0x8000000000000000ULL), 0);
  EXPECT_EQ(Zobrist::KeyFromBits(0xFFFFFFFFFFFFFFFFULL), 0x7FFFFFFFFFFFFFFFLL);
  EXPECT_EQ(Zobrist::KeyFromBits(5), 5);
}

}  // namespace
}  // namespace engine
