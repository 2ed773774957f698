// Deeper perft over the match records (labelled slow).
#include <gtest/gtest.h>

#include "FenMatch.h"

namespace match::test {
namespace {

struct PerftCase {
  // Becomes the last part of the generated test's name through the lambda below, so it must be
  // unique in this list and hold only letters, digits and underscores.
  const char* name;
  const char* fen;
  int depth;
  std::uint64_t nodes;
};

class RecordPerftDeep : public ::testing::TestWithParam<PerftCase> {};

TEST_P(RecordPerftDeep, MatchesPublishedCounts) {
  const auto position = FenMatch::Build(GetParam().fen);
  // ASSERT ends the case here, so RecordPerft is never handed a position that has no match.
  ASSERT_TRUE(position.match);
  EXPECT_EQ(RecordPerft(position, GetParam().depth), GetParam().nodes);
}

// One more ply multiplies the work: from the start position 197281 nodes at depth 4 become 4865609
// at depth 5, about 25 times as many.
INSTANTIATE_TEST_SUITE_P(GameLogic, RecordPerftDeep,
                         ::testing::Values(PerftCase{"StartDepth4", kStartFen, 4, 197281},
                                           PerftCase{"StartDepth5", kStartFen, 5, 4865609},
                                           PerftCase{"KiwipeteDepth4", kKiwipeteFen, 4, 4085603},
                                           PerftCase{"Position3Depth4", kPosition3Fen, 4, 43238},
                                           PerftCase{"Position3Depth5", kPosition3Fen, 5, 674624},
                                           PerftCase{"Position4Depth4", kPosition4Fen, 4, 422333},
                                           PerftCase{"Position4Depth5", kPosition4Fen, 5, 15833292},
                                           PerftCase{"Position5Depth4", kPosition5Fen, 4, 2103487},
                                           PerftCase{"Position6Depth4", kPosition6Fen, 4, 3894594}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace match::test
