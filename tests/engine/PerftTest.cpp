/*
 * Counts the positions reachable to a given depth and compares them with published numbers.
 * CheckedPerft walks the tree itself and tests the board after each move and each undo, while
 * Perft::Count and Perft::Divide are checked for their totals. The last test runs counts on
 * several threads, each with its own board.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "TestPositions.h"
#include "engine/Evaluation.h"
#include "engine/Move.h"
#include "engine/MoveGen.h"
#include "engine/Perft.h"

namespace engine {
namespace {

using enginetest::Snapshot;

// Perft that checks at every node that undo gave back every field of the board, and
// that the incremental occupancy and material match the piece bitboards.
std::uint64_t CheckedPerft(Board& b, SMove* moves, int depth) {
  // Fills the list at the start of the given slots. Each deeper call gets the pointer moved on by
  // one list, so the caller must provide depth * MaxMoves slots or the lists would overrun the
  // buffer.
  const int n = MoveGen::GenerateMoves(b, moves, 0, 0);
  std::uint64_t nodes = 0;
  for (int i = 0; i < n; ++i) {
    const Snapshot before(b);
    b.MakeMove(moves[i].move);
    Bitboard white = 0, black = 0;
    for (int code = Defs::WPawn; code <= Defs::WKing; ++code) white |= b.bitboards[code];
    for (int code = Defs::BPawn; code <= Defs::BKing; ++code) black |= b.bitboards[code];
    if (white != b.WOcc() || black != b.BOcc()) {
      ADD_FAILURE() << "occupancy out of step after " << Move::PrintMove(moves[i].move);
      return 0;
    }
    // Evaluate works the value out from the board, as a reference for the one MakeMove keeps up to
    // date.
    if (b.Material != Evaluation::Evaluate(b)) {
      ADD_FAILURE() << "material out of step after " << Move::PrintMove(moves[i].move);
      return 0;
    }
    // Legality is known after the move is made: an illegal one adds nothing but is still undone.
    // At depth 1 each legal move counts as one leaf, so the depth must start at 1 or more.
    if (!b.MoveWasIllegal()) nodes += depth == 1 ? 1 : CheckedPerft(b, moves + Defs::MaxMoves, depth - 1);
    b.UndoMove();
    if (!(Snapshot(b) == before)) {
      ADD_FAILURE() << "undo of " << Move::PrintMove(moves[i].move) << " did not restore the board";
      return 0;
    }
  }
  return nodes;
}

class PerftTest : public ::testing::TestWithParam<enginetest::PerftCase> {};

TEST_P(PerftTest, PublishedCountsToDepthFourWithUndoCheckedAtEveryNode) {
  const auto& c = GetParam();
  auto board = enginetest::MakeBoard(c.fen);
  std::vector<SMove> moves(4 * Defs::MaxMoves);
  for (int depth = 1; depth <= 4; ++depth) {
    // counts[0] belongs to depth 1, hence the index one lower.
    EXPECT_EQ(CheckedPerft(*board, moves.data(), depth), c.counts[depth - 1]) << c.name << " depth " << depth;
  }
  EXPECT_EQ(Perft::Count(*board, 3), c.counts[2]);
}

INSTANTIATE_TEST_SUITE_P(Standard, PerftTest, ::testing::ValuesIn(enginetest::PerftCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PerftToolTest, DivideSumsToTheCount) {
  auto board = enginetest::MakeBoard(enginetest::PerftCases()[1].fen);
  const auto divide = Perft::Divide(*board, 2);
  // One entry per legal first move, whose subtotals add up to the depth 2 count.
  EXPECT_EQ(divide.size(), 48u);
  std::uint64_t sum = 0;
  for (const auto& entry : divide) sum += entry.second;
  EXPECT_EQ(sum, 2039u);
  // Depth 0 counts the position itself, but has no moves to divide.
  EXPECT_EQ(Perft::Count(*board, 0), 1u);
  EXPECT_TRUE(Perft::Divide(*board, 0).empty());
}

// Boards on several threads share the tables, which are built once and only read.
TEST(PerftToolTest, BoardsOnSeveralThreadsAgree) {
  std::vector<std::uint64_t> counts(4);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    // The index is captured by value, as the loop changes it while threads run. Each thread writes
    // its own element, and the vector is never resized.
    threads.emplace_back([&counts, i] {
      auto board = enginetest::MakeBoard(enginetest::PerftCases()[i].fen);
      counts[i] = Perft::Count(*board, 3);
    });
  }
  // Joining first ensures that all counts are written before they are read.
  for (auto& t : threads) t.join();
  for (std::size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(counts[i], enginetest::PerftCases()[i].counts[2]);
}

}  // namespace
}  // namespace engine
