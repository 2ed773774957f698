// A prompt whose moves the board cannot place: each kind of fault is said once for
// the prompt, not once per move.
#include <gtest/gtest.h>

#include "MatchFlowFixture.h"
#include "model/MatchActionPrompt.h"
#include "model/MatchMove.h"

namespace match::test {
namespace {

using platform::LogLevel;
using Position = model::MatchMove::Position;

class PromptFaultsTest : public MatchFlowFixture {
 protected:
  // The current prompt with `count` copies of `bad` after its own moves.
  model::Ref<model::MatchActionPrompt> PromptWith(const model::MatchMove& bad, int count) {
    auto prompt = std::make_shared<model::MatchActionPrompt>(*Match()->matchActionPrompt);
    prompt->promptAvailableMoves = *prompt->promptAvailableMoves;  // a list of its own
    for (int i = 0; i < count; ++i) prompt->promptAvailableMoves->push_back(std::make_shared<model::MatchMove>(bad));
    return prompt;
  }
  int InvalidLines(const platform::LogCapture& log) const { return CountLines(log, "INVALID MOVE"); }
};

TEST_F(PromptFaultsTest, ManyBadMovesOfOnePromptAreSaidInOneLinePerFault) {
  ASSERT_TRUE(StartLocalMatch(1, true));
  const model::MatchMove& good = *Match()->matchActionPrompt->promptAvailableMoves->front();
  model::MatchMove fromEmptySquare = good;
  fromEmptySquare.from = Position(3, 3);  // d4
  model::MatchMove castleWithoutRook = good;
  castleWithoutRook.from = Position(4, 0);  // the king
  castleWithoutRook.moveType = "CASTLING";
  castleWithoutRook.castleFrom = Position(3, 4);  // d5: no rook
  auto prompt = PromptWith(fromEmptySquare, 6000);
  for (int i = 0; i < 4000; ++i) prompt->promptAvailableMoves->push_back(std::make_shared<model::MatchMove>(castleWithoutRook));
  prompt->promptID = "prompt-7";

  platform::LogCapture log;
  ASSERT_TRUE(RunOnFlow(flow_->PromptMove(prompt)));
  EXPECT_EQ(InvalidLines(log), 2);
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u) << "nothing else said per move";
  EXPECT_TRUE(HasLine(log, "INVALID MOVE: Owner is null (6000 moves of prompt prompt-7)", LogLevel::Error));
  EXPECT_TRUE(HasLine(log, "INVALID MOVE: Castling target is null (4000 moves of prompt prompt-7)", LogLevel::Error));
  ASSERT_NE(PieceOn("e2"), nullptr);
  EXPECT_FALSE(PieceOn("e2")->MoveList.empty()) << "the prompt's good moves still stand";

  // One bad move is said as it is.
  log.Clear();
  ASSERT_TRUE(RunOnFlow(flow_->PromptMove(PromptWith(fromEmptySquare, 1))));
  EXPECT_EQ(InvalidLines(log), 1);
  EXPECT_TRUE(log.Contains("INVALID MOVE: Owner is null"));
}

}  // namespace
}  // namespace match::test
