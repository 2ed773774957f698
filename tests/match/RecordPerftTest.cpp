// Perft over the referee's own lists and Match::UpdateMove: the published counts of the
// six standard positions at depth 3, and positions of its own edge cases.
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
                                           PerftCase{"Position6", kPosition6Fen, 89890},
                                           // En passant that would uncover a diagonal onto the mover's
                                           // king; counts from Debian's stockfish, "go perft 3".
                                           PerftCase{"DiagonalEnPassantWhite", "8/5bk1/8/2Pp4/8/1K6/8/8 w - d6 0 1", 736},
                                           PerftCase{"DiagonalEnPassantBlack", "8/8/1k6/8/2pP4/8/5QK1/8 b - d3 0 1", 1301}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace match::test
