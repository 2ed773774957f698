#include <gtest/gtest.h>

#include "TestPositions.h"
#include "engine/Perft.h"

namespace engine {
namespace {

class PerftSlowTest : public ::testing::TestWithParam<enginetest::PerftCase> {};

// The deepest published count we keep: depth 6 where it is cheap, else depth 5.
TEST_P(PerftSlowTest, DeepestPublishedCount) {
  const auto& c = GetParam();
  auto board = enginetest::MakeBoard(c.fen);
  const int depth = static_cast<int>(c.counts.size());
  EXPECT_EQ(Perft::Count(*board, depth), c.counts.back()) << c.name << " depth " << depth;
  EXPECT_EQ(board->ply, 0);
}

INSTANTIATE_TEST_SUITE_P(Standard, PerftSlowTest, ::testing::ValuesIn(enginetest::PerftCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
