// Perft over the referee's own lists and Match::UpdateMove: the published counts of the
// six standard positions at depth 3.
#include <gtest/gtest.h>

#include "FenMatch.h"

namespace match::test {
namespace {

struct PerftCase {
  const char* name;
  const char* fen;
  std::uint64_t nodes;
};

class RecordPerftTest : public ::testing::TestWithParam<PerftCase> {};

TEST_P(RecordPerftTest, MatchesPublishedCounts) {
  const auto position = FenMatch::Build(GetParam().fen);
  ASSERT_TRUE(position.match);
  EXPECT_EQ(RecordPerft(position, 3), GetParam().nodes);
}

INSTANTIATE_TEST_SUITE_P(GameLogic, RecordPerftTest,
                         ::testing::Values(PerftCase{"Start", kStartFen, 8902},
                                           PerftCase{"Kiwipete", kKiwipeteFen, 97862},
                                           PerftCase{"Position3", kPosition3Fen, 2812},
                                           PerftCase{"Position4", kPosition4Fen, 9467},
                                           PerftCase{"Position5", kPosition5Fen, 62379},
                                           PerftCase{"Position6", kPosition6Fen, 89890}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace match::test
