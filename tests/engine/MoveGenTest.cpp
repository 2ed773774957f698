/*
 * Checks which moves the two generators list, in what order and with what score. Most tests build
 * a board from a FEN, run Generate and look moves up with Find by their full encoding. Scores
 * matter because the search orders moves by them: captures and promotions, then killers, then
 * quiet moves by history. Order matters too, since it settles ties. The later tests use boards
 * that no real game reaches, to hold the generators to the list and board limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SearchSupport.h"
#include "TestPositions.h"
#include "engine/AI.h"
#include "engine/Move.h"
#include "engine/MoveGen.h"
#include "engine/MvvLva.h"

namespace engine {
namespace {

using enginetest::MakeBoard;
using enginetest::Snapshot;

// The generators write from the offset given as third argument. Here that is one list's length, so
// the moves land in the second half of a double-sized buffer and are copied out from there. The
// depth picks the killer slots and has no effect when only captures are generated.
std::vector<SMove> Generate(const Board& b, bool capturesOnly = false, int depth = 0) {
  std::vector<SMove> moves(Defs::MaxMoves * 2);
  const int n = capturesOnly ? MoveGen::GenerateCapturingMoves(b, moves.data(), Defs::MaxMoves)
                             : MoveGen::GenerateMoves(b, moves.data(), Defs::MaxMoves, depth);
  return {moves.begin() + Defs::MaxMoves, moves.begin() + Defs::MaxMoves + n};
}

std::vector<std::string> Names(const std::vector<SMove>& moves) {
  std::vector<std::string> names;
  for (const SMove& m : moves) names.push_back(Move::PrintMove(m.move));
  return names;
}

// Compares the whole encoded move, so a wrong captured piece or flag counts as not found. The
// pointer refers into the given vector and is valid as long as that vector lives unchanged.
const SMove* Find(const std::vector<SMove>& moves, int move) {
  auto it = std::find_if(moves.begin(), moves.end(), [&](const SMove& m) { return m.move == move; });
  return it == moves.end() ? nullptr : &*it;
}

TEST(MoveGenTest, OpeningMovesInGenerationOrder) {
  auto b = MakeBoard(std::string(FEN::Default));
  const auto moves = Generate(*b);
  // Knights come before pawns, pawns run from the a-file to the h-file, and each single push
  // precedes its double push.
  const std::vector<std::string> expected = {"b1a3", "b1c3", "g1f3", "g1h3", "a2a3", "a2a4", "b2b3",
                                             "b2b4", "c2c3", "c2c4", "d2d3", "d2d4", "e2e3", "e2e4",
                                             "f2f3", "f2f4", "g2g3", "g2g4", "h2h3", "h2h4"};
  EXPECT_EQ(Names(moves), expected);
  for (const SMove& m : moves) EXPECT_EQ(m.score, 0);
}

TEST(MoveGenTest, CaptureScoresUseMvvLva) {
  auto b = MakeBoard("rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2");
  const auto moves = Generate(*b);
  const SMove* exd5 = Find(moves, Move::CreateMove(E4, D5, Defs::WPawn, Defs::BPawn, 0));
  ASSERT_NE(exd5, nullptr);
  // A capture scores 1000000 plus the table entry, here 105 for pawn takes pawn. The table is
  // indexed by victim first, then attacker: a bigger victim raises the score by hundreds, a
  // cheaper attacker by a few points.
  EXPECT_EQ(exd5->score, 1000105);
  EXPECT_EQ(MvvLva::Table[Defs::BQueen][Defs::WPawn], 505);
  EXPECT_EQ(MvvLva::Table[Defs::BPawn][Defs::WQueen], 101);
}

TEST(MoveGenTest, KillersAndHistoryOrderQuietMoves) {
  auto b = MakeBoard(std::string(FEN::Default));
  const int nf3 = Move::CreateMove(G1, F3, Defs::WKnight, 0, 0);
  const int e4 = Move::CreateMove(E2, E4, Defs::WPawn, 0, 0);
  const int e3 = Move::CreateMove(E2, E3, Defs::WPawn, 0, 0);
  const int a3 = Move::CreateMove(A2, A3, Defs::WPawn, 0, 0);
  // The first index is the killer slot, the second the depth. Slot 0 scores 900000 and slot 1
  // scores 800000, both below any capture.
  b->SearchKillers[0][3] = nf3;
  b->SearchKillers[1][3] = e3;
  b->SearchKillers[0][4] = e4;  // double pushes get no killer test
  b->SearchHistory[Defs::WPawn][A3] = 77;
  b->SearchHistory[Defs::WPawn][E4] = 12;
  const auto atThree = Generate(*b, false, 3);
  EXPECT_EQ(Find(atThree, nf3)->score, 900000);
  EXPECT_EQ(Find(atThree, e3)->score, 800000);
  // A quiet move that is no killer takes its history value, kept by piece and target square.
  EXPECT_EQ(Find(atThree, a3)->score, 77);
  const auto atFour = Generate(*b, false, 4);
  // e4 sits in a killer slot for depth 4 and still gets its history value of 12.
  EXPECT_EQ(Find(atFour, e4)->score, 12);
}

TEST(MoveGenTest, PromotionsInBothGenerators) {
  auto b = MakeBoard("r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
  const auto all = Generate(*b);
  const auto captures = Generate(*b, true);
  // Collects flag and score of the b7 pawn's promotions in list order, so the comparisons below
  // also fix the order of the four pieces.
  auto promos = [](const std::vector<SMove>& list, int to, int captured) {
    std::vector<std::pair<int, int>> found;  // flag, score
    for (const SMove& m : list) {
      if (Move::GetFrom(m.move) == B7 && Move::GetTo(m.move) == to && Move::GetCapture(m.move) == captured) {
        found.emplace_back(Move::GetPromo(m.move), m.score);
      }
    }
    return found;
  };
  using P = std::vector<std::pair<int, int>>;
  // Pushes list the flags as 7, 6, 4, 5 and captures as 7, 6, 5, 4. With equal scores this order
  // decides which promotion is tried first. The capturing ones score 1000000 + 405 for pawn takes
  // rook.
  EXPECT_EQ(promos(all, B8, 0), (P{{7, 1000000}, {6, 1000000}, {4, 1000000}, {5, 1000000}}));
  EXPECT_EQ(promos(all, A8, Defs::BRook), (P{{7, 1000405}, {6, 1000405}, {5, 1000405}, {4, 1000405}}));
  // In the capture list a promotion without capture scores 0 and so ranks behind the real
  // captures.
  EXPECT_EQ(promos(captures, B8, 0), (P{{7, 0}, {6, 0}, {4, 0}, {5, 0}}));
  EXPECT_EQ(promos(captures, A8, Defs::BRook), (P{{7, 1000405}, {6, 1000405}, {5, 1000405}, {4, 1000405}}));
  // The capture list has the eight pawn moves and nothing quiet.
  EXPECT_EQ(captures.size(), 8u);
}

struct CastlingCase {
  const char* fen;
  bool kingSide, queenSide;
};

TEST(MoveGenTest, CastlingNeedsAFreeAndSafeKingPath) {
  // The king must not stand in check, pass over an attacked square or land on one, and the squares
  // between king and rook must be empty. On the queen side b1 has to be empty but may be attacked,
  // as the king never crosses it.
  for (const CastlingCase& c : {
           CastlingCase{"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", true, true},
           CastlingCase{"r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", false, false},
           CastlingCase{"r3k2r/8/8/8/8/7b/8/R3K2R w KQkq - 0 1", false, true},  // f1 attacked
           CastlingCase{"r3k2r/8/8/8/8/8/8/RN2K1NR w KQkq - 0 1", false, false},  // pieces in the way
           CastlingCase{"1r2k2r/8/8/8/8/8/8/R3K2R w KQk - 0 1", true, true},      // only b1 attacked
           CastlingCase{"2r1k2r/8/8/8/8/8/8/R3K2R w KQk - 0 1", true, false},     // c1 attacked
           CastlingCase{"4k3/8/8/8/4r3/8/8/R3K2R w KQ - 0 1", false, false},      // in check
       }) {
    auto b = MakeBoard(c.fen);
    const auto moves = Generate(*b);
    EXPECT_EQ(Find(moves, Move::WhiteKingSide) != nullptr, c.kingSide) << c.fen;
    EXPECT_EQ(Find(moves, Move::WhiteQueenSide) != nullptr, c.queenSide) << c.fen;
    if (const SMove* m = Find(moves, Move::WhiteKingSide)) {
      // This keeps castling behind captures and killers.
      EXPECT_EQ(m->score, 1000);
    }
  }
  auto black = MakeBoard("r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1");
  const auto moves = Generate(*black);
  EXPECT_NE(Find(moves, Move::BlackKingSide), nullptr);
  EXPECT_NE(Find(moves, Move::BlackQueenSide), nullptr);
  EXPECT_EQ(Names(moves).front(), "e8g8");  // castling is generated first
}

TEST(MoveGenTest, EnPassantCarriesNoCapturedCode) {
  auto b = MakeBoard("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
  const int ep = Move::CreateMove(E5, D6, Defs::WPawn, 0, Defs::EnPassantFlag);
  const auto all = Generate(*b);
  const auto captures = Generate(*b, true);
  const SMove* main = Find(all, ep);
  const SMove* quiet = Find(captures, ep);
  ASSERT_NE(main, nullptr);
  ASSERT_NE(quiet, nullptr);
  // The main generator puts en passant just below pawn takes pawn, 1000005 against 1000105. In the
  // capture list it scores 105, far below ordinary captures.
  EXPECT_EQ(main->score, 1000005);
  EXPECT_EQ(quiet->score, 105);
  EXPECT_FALSE(Move::IsCapture(ep));
}

// Black to move with the white king en prise (an illegal position a FEN can still
// describe): no generator offers the king, since taking it would corrupt the board.
TEST(MoveGenTest, NoMoveTakesAKing) {
  auto b = MakeBoard("4k3/8/8/8/8/5n2/3p4/4K3 b - - 0 1");
  const auto captures = Generate(*b, true);
  const auto all = Generate(*b);
  for (const auto* list : {&captures, &all}) {
    for (const SMove& m : *list) EXPECT_NE(Move::GetCapture(m.move), Defs::WKing) << Move::PrintMove(m.move);
  }
  // Other moves of the knight and pawn that attack e1 must remain: just the capture of the king is
  // left out.
  EXPECT_NE(Find(all, Move::CreateMove(F3, G1, Defs::BKnight, 0, 0)), nullptr);
  EXPECT_NE(Find(all, Move::CreateMove(D2, D1, Defs::BPawn, 0, Defs::PromoQueen)), nullptr);
  // The search treats such a position like any other and leaves the board intact.
  const Snapshot before(*b);
  // The fake clock makes the search's minimum thinking time pass without a real wait.
  enginetest::DepthScope scope(3);
  enginetest::FakeClock clock;
  AI ai(*b);
  ai.SetClock(&clock);
  const int move = ai.SearchPosition();
  EXPECT_EQ(Snapshot(*b), before);
  EXPECT_TRUE(b->MoveExists(move)) << Move::PrintMove(move);
  EXPECT_NE(Move::GetCapture(move), Defs::WKing);
}

// A made-up board can offer more moves than a list has slots (this one about 280): the
// surplus is dropped, and nothing is written past the list's 256 entries.
TEST(MoveGenTest, AListNeverGrowsPastItsSlots) {
  auto b = MakeBoard("QQQQQQQQ/Q6Q/Q6Q/Q6Q/Q6Q/Q6Q/Q6Q/QQQQQQQK w - - 0 1");
  // Every slot starts as -1, which shows afterwards that the first 256 were filled and the second
  // 256 never touched.
  std::vector<SMove> moves(Defs::MaxMoves * 2, SMove{-1, -1});
  EXPECT_EQ(MoveGen::GenerateMoves(*b, moves.data(), 0, 0), Defs::MaxMoves);
  for (int i = 0; i < Defs::MaxMoves; ++i) EXPECT_NE(moves[i].move, -1) << i;
  for (int i = Defs::MaxMoves; i < 2 * Defs::MaxMoves; ++i) EXPECT_EQ(moves[i].move, -1) << i;
}

TEST(MoveGenTest, PawnsOnTheirLastRankStayOnTheBoard) {
  // A FEN may put pawns on ranks they can never stand on; nothing may step off the board.
  auto b = MakeBoard("P6p/8/8/8/8/8/8/p3K2P w - - 0 1");
  // a8 is square 0, so a white step from it would give -8. For Black a step from a1 (56) would
  // give 64, just past the board.
  for (const SMove& m : Generate(*b)) {
    EXPECT_LT(Move::GetTo(m.move), 64);
    EXPECT_NE(Move::GetFrom(m.move), A8);
  }
  auto black = MakeBoard("P6p/8/8/8/8/8/8/p3K2P b - - 0 1");
  for (const SMove& m : Generate(*black)) EXPECT_NE(Move::GetFrom(m.move), A1);
}

}  // namespace
}  // namespace engine
