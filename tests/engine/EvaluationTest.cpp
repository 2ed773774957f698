/*
 * Pins the static evaluation to hand-computed scores, then uses colour symmetry as a check that
 * needs no expected numbers. Flipping a position must negate the evaluation, which counts from
 * White's view, but must leave the search score unchanged. Both symmetry tests run over the same
 * positions.
 */
#include <gtest/gtest.h>

#include "SearchSupport.h"
#include "TestPositions.h"
#include "engine/AI.h"
#include "engine/Evaluation.h"

namespace engine {
namespace {

using enginetest::FlipFen;
using enginetest::MakeBoard;

// The first entry is also read by index in MaterialAndSquares, which expects the position after
// e2-e4, so it must stay first.
const char* const kPositions[] = {
    "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "2r3k1/pp3ppp/2n1b3/3pP3/3P4/2PB1N2/P4PPP/R5K1 b - - 0 20",
};

TEST(EvaluationTest, MaterialAndSquares) {
  EXPECT_EQ(Evaluation::Evaluate(*MakeBoard(std::string(FEN::Default))), 0);
  // e2-e4 moves a pawn from -20 to +20.
  EXPECT_EQ(Evaluation::Evaluate(*MakeBoard(kPositions[0])), 40);
  // A lone extra white knight on b1: 300 - 40.
  EXPECT_EQ(Evaluation::Evaluate(*MakeBoard("4k3/8/8/8/8/8/8/1N2K3 w - - 0 1")), 260);
  // Two set bits at 100 each make 200, so the table adds nothing in sum for squares 0 and 1.
  EXPECT_EQ(Evaluation::Calculate(0x0000000000000003ULL, 100, Evaluation::BlackPawnSquareTable), 200);
  EXPECT_EQ(Evaluation::WhitePawnSquareTable[E2], 50);
  EXPECT_EQ(Evaluation::BlackPawnSquareTable[E7], 50);
}

TEST(EvaluationTest, ColourFlipNegatesTheEvaluation) {
  for (const char* fen : kPositions) {
    const std::string flipped = FlipFen(fen);
    EXPECT_EQ(Evaluation::Evaluate(*MakeBoard(flipped)), -Evaluation::Evaluate(*MakeBoard(fen))) << fen;
    // Flipping twice must restore the piece placement; the other fields are not compared.
    EXPECT_EQ(FlipFen(flipped).substr(0, flipped.find(' ')), std::string(fen).substr(0, flipped.find(' ')));
  }
}

// The side to move sees the same score in a position and in its colour flip.
TEST(EvaluationTest, ColourFlipKeepsTheSearchScore) {
  enginetest::DepthScope scope(3);
  for (const char* fen : kPositions) {
    int scores[2];
    int i = 0;
    for (const std::string& f : {std::string(fen), FlipFen(fen)}) {
      // New board, clock and AI for both searches, so the second does not start from objects the
      // first has changed.
      auto board = MakeBoard(f);
      enginetest::FakeClock clock;
      AI ai(*board);
      ai.SetClock(&clock);
      ai.SearchPosition();
      scores[i++] = ai.BestScore();
    }
    EXPECT_EQ(scores[0], scores[1]) << fen;
  }
}

}  // namespace
}  // namespace engine
