// The generator on its own grid: order, checks, pins, castling, en passant, and perft
// counts of the standard positions through a grid make-move.
#include "match/rules/MoveGenerator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "FenPosition.h"
#include "RuleNotation.h"

namespace match {
namespace {

using test::At;
using test::FenPosition;
using test::MoveNames;
using test::SquareNames;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// A FEN that does not parse records a test failure and yields empty lists, so the calling test
// runs on. ASSERT macros cannot be used here because they need a function returning void.
RuleMoveLists Generate(const std::string& fen) {
  const auto pos = FenPosition::Parse(fen);
  if (!pos) {
    ADD_FAILURE() << "bad FEN " << fen;
    return {};
  }
  // The generator gets no castling or en passant rights as such: castling has to come from the
  // board's cells and en passant from the last move, so both FEN fields must be folded into these
  // arguments.
  return MoveGenerator::Generate(pos->ToRuleBoard(), pos->whiteToMove, pos->lastMove);
}

// Returns a pointer into the given vector, or null when no move joins the two squares. The pointer
// lives only as long as the lists do, so keep the result of Generate in a local before calling
// this.
const RuleMove* Find(const std::vector<RuleMove>& moves, const char* from, const char* to) {
  auto it = std::find_if(moves.begin(), moves.end(),
                         [&](const RuleMove& m) { return m.from == At(from) && m.to == At(to); });
  return it == moves.end() ? nullptr : &*it;
}

// Keeps the generator's order, which lets callers use ElementsAre to check the order of one
// piece's moves as well as their set.
std::vector<std::string> MovesOf(const std::vector<RuleMove>& moves, const char* from) {
  std::vector<std::string> out;
  for (const auto& m : moves)
    if (m.from == At(from)) out.push_back(test::MoveName(m));
  return out;
}

// Each of the moves from `from` is threatened by the piece on `by` alone.
void ExpectThreatenedBy(const std::vector<RuleMove>& moves, const char* from, const char* by) {
  for (const auto& m : moves) {
    // Passes without a check when no move starts on `from`, so callers first assert the number or
    // the names of those moves.
    if (m.from == At(from)) {
      EXPECT_THAT(SquareNames(m.threats), ElementsAre(by)) << test::MoveName(m);
    }
  }
}

// The order covers origin squares and, for these moves, targets too: b1 comes before b2, and b1a3
// before b1c3. ElementsAre makes it part of the contract.
TEST(MoveGenerator, OpeningListOrderedByFileThenRank) {
  const auto lists = Generate(test::kStartFen);
  EXPECT_THAT(MoveNames(lists.available),
              ElementsAre("a2a3", "a2a4", "b1a3", "b1c3", "b2b3", "b2b4", "c2c3", "c2c4", "d2d3", "d2d4", "e2e3",
                          "e2e4", "f2f3", "f2f4", "g1f3", "g1h3", "g2g3", "g2g4", "h2h3", "h2h4"));
  EXPECT_THAT(lists.threatened, IsEmpty());
  EXPECT_EQ(lists.checkers, 0);
  for (const auto& m : lists.available) {
    EXPECT_EQ(m.type, RuleMoveType::Normal);
    EXPECT_FALSE(m.hasCaptured);
    EXPECT_THAT(m.threats, IsEmpty());
  }
}

// The squares are not mirrored for Black: rank 7 still precedes rank 8, so the b7 pawn comes
// before the b8 knight, while White's b1 knight came before the b2 pawn. The single step stays
// ahead of the double one.
TEST(MoveGenerator, BlackListAfterKingPawnOpening) {
  const auto lists = Generate("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
  EXPECT_THAT(MoveNames(lists.available),
              ElementsAre("a7a6", "a7a5", "b7b6", "b7b5", "b8a6", "b8c6", "c7c6", "c7c5", "d7d6", "d7d5", "e7e6",
                          "e7e5", "f7f6", "f7f5", "g7g6", "g7g5", "g8f6", "g8h6", "h7h6", "h7h5"));
  EXPECT_THAT(lists.threatened, IsEmpty());
}

TEST(MoveGenerator, MoveKindsAndSquares) {
  // White to move: a promotion push, a capturing promotion, castling both ways, and an
  // en passant capture after ...d7-d5.
  const auto lists = Generate("1n2k3/P7/8/3pP3/8/8/8/R3K2R w KQ d6 0 1");
  // A promotion is one entry per target square, not one per piece; the piece is chosen when the
  // move is played, as Apply does below.
  const RuleMove* push = Find(lists.available, "a7", "a8");
  ASSERT_NE(push, nullptr);
  EXPECT_EQ(push->type, RuleMoveType::Promotion);
  EXPECT_FALSE(push->hasCaptured);
  const RuleMove* take = Find(lists.available, "a7", "b8");
  ASSERT_NE(take, nullptr);
  EXPECT_EQ(take->type, RuleMoveType::Promotion);
  EXPECT_TRUE(take->hasCaptured);
  EXPECT_EQ(take->captured, At("b8"));
  const RuleMove* ep = Find(lists.available, "e5", "d6");
  ASSERT_NE(ep, nullptr);
  EXPECT_EQ(ep->type, RuleMoveType::EnPassant);
  // The captured square differs from the target here: the mover lands on d6 but the pawn to remove
  // stands on d5. Code that cleared only the target would leave that pawn on the board.
  EXPECT_EQ(ep->captured, At("d5"));
  // King moves first in direction order, then queen side castling, then king side.
  EXPECT_THAT(MovesOf(lists.available, "e1"), ElementsAre("e1d1", "e1d2", "e1e2", "e1f1", "e1f2", "e1c1", "e1g1"));
  const RuleMove* queenSide = Find(lists.available, "e1", "c1");
  EXPECT_EQ(queenSide->type, RuleMoveType::Castling);
  EXPECT_TRUE(queenSide->isCastling);
  // A castling move names the king's squares in from and to, and carries the rook's journey apart:
  // a1 to d1 here, h1 to f1 on the other side.
  EXPECT_EQ(queenSide->castleFrom, At("a1"));
  EXPECT_EQ(queenSide->castleTo, At("d1"));
  const RuleMove* kingSide = Find(lists.available, "e1", "g1");
  EXPECT_EQ(kingSide->castleFrom, At("h1"));
  EXPECT_EQ(kingSide->castleTo, At("f1"));
}

TEST(MoveGenerator, EnPassantNeedsTheDoubleStepJustMade) {
  // Same placement; the black pawn came to d5 earlier (no en passant field).
  const auto lists = Generate("4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1");
  EXPECT_EQ(Find(lists.available, "e5", "d6"), nullptr);
  // Without the double step the diagonal move is in neither list, so it does not count as a move
  // that some enemy piece forbids.
  EXPECT_EQ(Find(lists.threatened, "e5", "d6"), nullptr);
  EXPECT_THAT(MovesOf(lists.available, "e5"), ElementsAre("e5e6"));
}

struct CastlingCase {
  // Becomes the last part of the test's name, so it must be unique within the suite and hold only
  // letters, digits or underscores.
  const char* name;
  const char* fen;
  bool queenSide;
  bool kingSide;
};

class Castling : public ::testing::TestWithParam<CastlingCase> {};

// Each case has White to move with the king on e1, so looking up e1c1 and e1g1 is enough to tell
// whether either castling is offered.
TEST_P(Castling, OfferedOnlyOverSafeEmptySquares) {
  const auto& c = GetParam();
  const auto lists = Generate(c.fen);
  EXPECT_EQ(Find(lists.available, "e1", "c1") != nullptr, c.queenSide);
  EXPECT_EQ(Find(lists.available, "e1", "g1") != nullptr, c.kingSide);
}

// The king's own path counts for attacks, the rook's path only for being empty. A rook on b8 hits
// b1, which the king never crosses, so queen side stays open; a knight standing on b1 closes it.
// The knight on e2 covers both c1 and g1 without giving check, while the pawn on f2 attacks e1
// itself and so rules out both sides.
INSTANTIATE_TEST_SUITE_P(
    MoveGenerator, Castling,
    ::testing::Values(CastlingCase{"Free", "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, true},
                      CastlingCase{"PassingSquareAttacked", "4kr2/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, false},
                      CastlingCase{"LandingSquareAttacked", "4k1r1/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, false},
                      CastlingCase{"QueenSidePassingAttacked", "3rk3/8/8/8/8/8/8/R3K2R w KQ - 0 1", false, true},
                      CastlingCase{"QueenSideLandingAttacked", "2r1k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", false, true},
                      CastlingCase{"KnightFileMayBeAttacked", "1r2k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, true},
                      CastlingCase{"KnightFileMustBeEmpty", "4k3/8/8/8/8/8/8/RN2K2R w KQ - 0 1", false, true},
                      CastlingCase{"AttackedByKnight", "4k3/8/8/8/8/8/4n3/R3K2R w KQ - 0 1", false, false},
                      CastlingCase{"InCheck", "4r1k1/8/8/8/8/8/8/R3K2R w KQ - 0 1", false, false},
                      CastlingCase{"RookMoved", "4k3/8/8/8/8/8/8/R3K2R w K - 0 1", false, true},
                      CastlingCase{"KingMoved", "4k3/8/8/8/8/8/8/R3K2R w - - 0 1", false, false},
                      CastlingCase{"AttackedByPawn", "4k3/8/8/8/8/8/5p2/R3K2R w KQ - 0 1", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MoveGenerator, PinAlongFileKeepsPieceOnTheFile) {
  const auto lists = Generate("4r1k1/8/8/8/8/8/4R3/4K3 w - - 0 1");
  EXPECT_THAT(MovesOf(lists.available, "e2"), ElementsAre("e2e3", "e2e4", "e2e5", "e2e6", "e2e7", "e2e8"));
  // The sideways moves are forbidden by the rook on e8.
  const auto sideways = MovesOf(lists.threatened, "e2");
  // Four squares to the left, a2 to d2, and three to the right, f2 to h2. Pinned moves are kept in
  // the threatened list with the reason, not dropped.
  EXPECT_EQ(sideways.size(), 7u);
  ExpectThreatenedBy(lists.threatened, "e2", "e8");
}

TEST(MoveGenerator, PinAlongRankFreezesPawn) {
  const auto lists = Generate("6k1/8/8/8/8/8/K1P4r/8 w - - 0 1");
  EXPECT_THAT(MovesOf(lists.available, "c2"), IsEmpty());
  EXPECT_THAT(MovesOf(lists.threatened, "c2"), ElementsAre("c2c3", "c2c4"));
  // The threat is the square of the pinning rook, although it does not attack c3: the king on a2
  // is what the push would expose.
  EXPECT_THAT(SquareNames(Find(lists.threatened, "c2", "c3")->threats), ElementsAre("h2"));
}

TEST(MoveGenerator, PinnedBishopMovesAlongDiagonalAndTakesPinner) {
  const auto lists = Generate("6k1/8/8/8/8/5q2/4B3/3K4 w - - 0 1");
  // King d1, bishop e2 and queen f3 stand next to each other on one diagonal, so taking the queen
  // is the only step that stays on the line.
  EXPECT_THAT(MovesOf(lists.available, "e2"), ElementsAre("e2f3"));
  EXPECT_THAT(MovesOf(lists.threatened, "e2"), ElementsAre("e2d3", "e2c4", "e2b5", "e2a6", "e2f1"));
  ExpectThreatenedBy(lists.threatened, "e2", "f3");
}

TEST(MoveGenerator, PinnedKnightCannotMove) {
  const auto lists = Generate("6k1/8/8/8/1b6/8/3N4/4K3 w - - 0 1");
  EXPECT_THAT(MovesOf(lists.available, "d2"), IsEmpty());
  // From d2 a knight reaches b1, b3, c4, e4, f1 and f3. None lies on the diagonal from b4 to e1,
  // so all six are threatened.
  EXPECT_EQ(MovesOf(lists.threatened, "d2").size(), 6u);
}

// King a5 and rook h5 share the rank with both pawns. Neither pawn is pinned alone, which is why
// e5e6 stays legal, but en passant lifts both off the rank at once. A pin test that looks at one
// blocker misses this.
TEST(MoveGenerator, EnPassantRefusedWhenBothPawnsShieldTheKing) {
  const auto lists = Generate("7k/8/8/K2pP2r/8/8/8/8 w - d6 0 1");
  EXPECT_EQ(Find(lists.available, "e5", "d6"), nullptr);
  EXPECT_THAT(MovesOf(lists.available, "e5"), ElementsAre("e5e6"));
}

// The pawn taken en passant was the one piece between the mover's king and a bishop or queen.
TEST(MoveGenerator, EnPassantRefusedWhenTheTakenPawnShieldsADiagonal) {
  struct Case {
    const char* fen;
    const char* from;
    const char* to;
  };
  const Case cases[] = {
      {"8/5bk1/8/2Pp4/8/1K6/8/8 w - d6 0 1", "c5", "d6"},  // bishop, white takes
      {"8/5qk1/8/2Pp4/8/1K6/8/8 w - d6 0 1", "c5", "d6"},  // queen, white takes
      {"8/8/1k6/8/2pP4/8/5BK1/8 b - d3 0 1", "c4", "d3"},  // bishop, black takes
      {"8/8/1k6/8/2pP4/8/5QK1/8 b - d3 0 1", "c4", "d3"},  // queen, black takes
  };
  for (const Case& c : cases) {
    const auto lists = Generate(c.fen);
    EXPECT_EQ(Find(lists.available, c.from, c.to), nullptr) << c.fen;
    // The king is not in check before the capture, so the refusal must come from the line that
    // opens: with king b3 and bishop f7, emptying d5 clears the diagonal, and the capturing pawn
    // on d6 is not on it.
    EXPECT_EQ(lists.checkers, 0) << c.fen;
  }
  // A piece between the pawn and the bishop keeps the capture legal.
  const auto blocked = Generate("8/5bk1/4n3/2Pp4/8/1K6/8/8 w - d6 0 1");
  const RuleMove* ep = Find(blocked.available, "c5", "d6");
  // The knight on e6 still blocks the line from f7 to b3 once d5 is empty, so refusing en passant
  // whenever an enemy slider shares the diagonal would be too strict.
  ASSERT_NE(ep, nullptr);
  EXPECT_EQ(ep->type, RuleMoveType::EnPassant);
}

TEST(MoveGenerator, EnemyPawnBesideKingShieldsFromRook) {
  const auto lists = Generate("7k/8/8/Kpr5/8/8/8/8 w - - 0 1");
  // A sliding attack stops at the first piece of either colour: the black pawn on b5 shields the
  // king on a5 from its own rook on c5, and a black pawn there does not attack sideways.
  EXPECT_EQ(lists.checkers, 0);
}

TEST(MoveGenerator, KnightCheckAnsweredOnlyByCaptureOrKingMove) {
  const auto lists = Generate("4k3/8/8/8/8/3n4/8/1B2K1R1 w - - 0 1");
  EXPECT_EQ(lists.checkers, 1);
  std::vector<std::string> nonKing;
  // A knight's check cannot be blocked, so besides king moves only the bishop's capture along b1,
  // c2, d3 remains. The moves of the other pieces must name the knight's square as their threat.
  for (const auto& m : lists.available)
    if (!(m.from == At("e1"))) nonKing.push_back(test::MoveName(m));
  EXPECT_THAT(nonKing, ElementsAre("b1d3"));
  for (const auto& m : lists.threatened) {
    if (!(m.from == At("e1"))) {
      EXPECT_THAT(SquareNames(m.threats), ElementsAre("d3"));
    }
  }
}

TEST(MoveGenerator, KingCannotRetreatAlongCheckingLine) {
  const auto lists = Generate("4k3/8/8/8/8/8/8/r3K3 w - - 0 1");
  EXPECT_EQ(lists.checkers, 1);
  // While the king stands on e1 it hides f1 from the rook on a1. The attack test has to see
  // through the king's old square, or this step would look legal.
  EXPECT_EQ(Find(lists.available, "e1", "f1"), nullptr);
  const RuleMove* f1 = Find(lists.threatened, "e1", "f1");
  ASSERT_NE(f1, nullptr);
  EXPECT_THAT(SquareNames(f1->threats), ElementsAre("a1"));
  EXPECT_THAT(MovesOf(lists.available, "e1"), UnorderedElementsAre("e1d2", "e1e2", "e1f2"));
}

TEST(MoveGenerator, DoubleCheckLeavesOnlyKingMoves) {
  // Rook e8 and knight f3 both check the king on e1.
  const auto lists = Generate("4r1k1/8/8/8/8/5n2/PB6/R3K2Q w Q - 0 1");
  EXPECT_EQ(lists.checkers, 2);
  for (const auto& m : lists.available) EXPECT_EQ(m.from, At("e1")) << test::MoveName(m);
  EXPECT_EQ(Find(lists.available, "e1", "c1"), nullptr);
  EXPECT_THAT(MovesOf(lists.threatened, "a2"), ElementsAre("a2a3", "a2a4"));
  EXPECT_THAT(SquareNames(Find(lists.threatened, "a2", "a3")->threats), ElementsAre("f3", "e8"));
  // Under double check the two lists do not cover every move: pawn and bishop moves appear as
  // threatened, while the rook on a1 and the queen on h1 add nothing to either list.
  EXPECT_FALSE(MovesOf(lists.threatened, "b2").empty());
  EXPECT_THAT(MovesOf(lists.threatened, "a1"), IsEmpty());
  EXPECT_THAT(MovesOf(lists.threatened, "h1"), IsEmpty());
}

TEST(MoveGenerator, EnPassantTakesTheCheckingPawn) {
  // g7-g5 checks the king on h4; h5xg6 is the one legal answer.
  const auto lists = Generate("k7/8/5p2/4n1pP/7K/r7/8/8 w - g6 0 2");
  EXPECT_EQ(lists.checkers, 1);
  ASSERT_EQ(lists.available.size(), 1u);
  EXPECT_EQ(test::MoveName(lists.available[0]), "h5g6");
  EXPECT_EQ(lists.available[0].type, RuleMoveType::EnPassant);
  // The check is answered because the captured square, g5, is the checker's. Comparing only the
  // target g6 with the checker would refuse the one legal move. The king has no step: the rook
  // covers rank 3, the knight g4 and the f6 pawn g5.
  EXPECT_EQ(lists.available[0].captured, At("g5"));
}

TEST(MoveGenerator, EnPassantAgainstOtherCheckerMustBlock) {
  // The bishop checks; taking the pawn en passant neither captures nor blocks it.
  const auto lists = Generate("k7/8/8/4pP2/8/7K/8/5b2 w - e6 0 2");
  EXPECT_EQ(lists.checkers, 1);
  EXPECT_EQ(Find(lists.available, "f5", "e6"), nullptr);
  const RuleMove* ep = Find(lists.threatened, "f5", "e6");
  ASSERT_NE(ep, nullptr);
  // The refused capture is still listed, but as a Normal move, so the EnPassant type cannot be
  // relied on in the threatened list.
  EXPECT_EQ(ep->type, RuleMoveType::Normal);
  EXPECT_THAT(SquareNames(ep->threats), ElementsAre("f1"));
}

TEST(MoveGenerator, MateAndStalemateLeaveNothingAvailable) {
  const auto mate = Generate("R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1");
  EXPECT_THAT(mate.available, IsEmpty());
  // Both positions leave the available list empty; the number of checkers is what tells mate from
  // stalemate.
  EXPECT_EQ(mate.checkers, 1);
  const auto stalemate = Generate("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");
  EXPECT_THAT(stalemate.available, IsEmpty());
  EXPECT_EQ(stalemate.checkers, 0);
}

TEST(MoveGenerator, NoSingleKingGivesNoLists) {
  const auto none = Generate("8/8/8/8/8/8/8/4k3 w - - 0 1");
  // Empty lists alone would read like stalemate, so callers have to look at singleKing before they
  // judge the game by the lists.
  EXPECT_FALSE(none.singleKing);
  EXPECT_THAT(none.available, IsEmpty());
  const auto two = Generate("4k3/8/8/8/8/8/8/K3K3 w - - 0 1");
  EXPECT_FALSE(two.singleKing);
}

// Perft on the grid, through the generator's lists.
RuleBoard Apply(RuleBoard board, const RuleMove& m, PieceKind promotion) {
  // The captured piece goes first. In an ordinary capture it stands on the target square, so
  // clearing it after placing the mover would erase the mover. The board is a copy, which leaves
  // the caller's position untouched for the next move.
  if (m.hasCaptured) board.Clear(m.captured);
  Cell mover = board.At(m.from);
  board.Clear(m.from);
  // The next Generate call learns of lost castling rights only through the cells, so king and rook
  // must both be marked as moved.
  mover.unmoved = false;
  if (m.type == RuleMoveType::Promotion) mover.kind = promotion;
  board.Place(m.to, mover);
  if (m.isCastling) {
    Cell rook = board.At(m.castleFrom);
    board.Clear(m.castleFrom);
    rook.unmoved = false;
    board.Place(m.castleTo, rook);
  }
  return board;
}

// Counts the move sequences of exactly `depth` plies. The depth must be at least 1, since the
// recursion ends at 1 and not at 0.
std::uint64_t GridPerft(const RuleBoard& board, bool white, const std::optional<LastMove>& last, int depth) {
  const auto lists = MoveGenerator::Generate(board, white, last);
  std::uint64_t n = 0;
  for (const auto& m : lists.available) {
    const int variants = m.type == RuleMoveType::Promotion ? 4 : 1;
    // The last ply is counted from the list without playing the moves, which holds only if
    // available contains legal moves alone. One promotion entry adds four.
    if (depth == 1) {
      n += variants;
      continue;
    }
    for (PieceKind p : {PieceKind::Queen, PieceKind::Rook, PieceKind::Bishop, PieceKind::Knight}) {
      // The move just made is handed on as the last move; without it no en passant reply to a
      // double step would be found and the counts would fall short.
      n += GridPerft(Apply(board, m, p), !white, LastMove{m.from, m.to}, depth - 1);
      // Other moves ignore the promotion piece, so one pass is enough; going on would count the
      // same position four times.
      if (m.type != RuleMoveType::Promotion) break;
    }
  }
  return n;
}

struct PerftCase {
  const char* name;
  const char* fen;
  std::uint64_t depth3;
};

class GridPerftTest : public ::testing::TestWithParam<PerftCase> {};

TEST_P(GridPerftTest, MatchesPublishedCounts) {
  const auto pos = FenPosition::Parse(GetParam().fen);
  ASSERT_TRUE(pos);
  EXPECT_EQ(GridPerft(pos->ToRuleBoard(), pos->whiteToMove, pos->lastMove, 3), GetParam().depth3);
}

// The start position has 20 move sequences at depth 1, 400 at depth 2 and 8902 at depth 3. A
// differing total does not say which rule broke; the single-rule tests above help to narrow it
// down.
INSTANTIATE_TEST_SUITE_P(MoveGenerator, GridPerftTest,
                         ::testing::Values(PerftCase{"Start", test::kStartFen, 8902},
                                           PerftCase{"Kiwipete", test::kKiwipeteFen, 97862},
                                           PerftCase{"Position3", test::kPosition3Fen, 2812},
                                           PerftCase{"Position4", test::kPosition4Fen, 9467},
                                           PerftCase{"Position5", test::kPosition5Fen, 62379},
                                           PerftCase{"Position6", test::kPosition6Fen, 89890}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace match
