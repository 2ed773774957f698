// A running match through the detours where it used to break: a re-login during a
// match against the engine, a restart while the player's own move is still shown,
// an action whose piece the board does not hold, a refused move and a move that
// never reached the server.
#include <gtest/gtest.h>

#include "MatchFlowFixture.h"
#include "match/OnlineTransport.h"
#include "model/MatchActionPrompt.h"
#include "model/MatchMove.h"
#include "model/response/ResponseLogin.h"
#include "model/response/ResponseMatchAction.h"

namespace match::test {
namespace {

using platform::LogLevel;

class MatchFaultsTest : public MatchFlowFixture {
 protected:
  // The turn the board shows is the turn the held prompt gives.
  bool BoardTurnIsThePrompts() const {
    if (!Match()) return false;
    const auto& prompt = Match()->matchActionPrompt;
    return prompt && chessMatch_->CurrentTurnPlayer == (prompt->promptPlayerSeat == Match()->matchWhiteSeat);
  }
};

// A reconnection logs in again; the server knows nothing of a match played here.
TEST_F(MatchFaultsTest, ALoginReplyWithoutARunningMatchLeavesTheMatchAgainstTheEngineAlone) {
  scriptedEngine_ = true;
  ASSERT_TRUE(StartLocalMatch(1));
  const model::Ref<model::Match> held = Match();
  ASSERT_TRUE(held);
  platform::LogCapture log;
  auto reply = std::make_shared<model::ResponseLogin>();
  reply->responseStatus = "SUCCESS";
  net::NetworkController::Instance()->HandleResponseLogin(reply);
  Step();
  ASSERT_EQ(Match(), held);
  ASSERT_TRUE(Play("e2", "e4"));
  EngineMoves("e7", "e5");
  EXPECT_EQ(Actions(), 2u) << "the engine's answer was played";
  EXPECT_TRUE(BoardTurnIsThePrompts());
  ASSERT_TRUE(Play("g1", "f3"));
  EXPECT_EQ(Actions(), 3u);
  EXPECT_FALSE(log.ContainsSubstring("matchActionPrompt NULL"));
  EXPECT_TRUE(log.ContainsSubstring("leaves the match against the engine as it is"));
}

TEST_F(MatchFaultsTest, ARestartWhileThePlayersPromotionIsShownWaitsForItAndStartsAgainInStep) {
  ASSERT_TRUE(StartLocalMatch(1, true));
  ASSERT_TRUE(StartFrom({"Ke1", "Pa7", "kh8"}));
  const std::string start = Fen();
  Tap("a7");
  Tap("a8");
  StepSeconds(0.5f);
  Click("PawnPromotion", "Btn Queen");
  Step(3);
  ASSERT_EQ(Actions(), 1u);
  ASSERT_TRUE(chessMatch_->HasAnimatingPiece() || MatchSession::Live()->Playing());
  EXPECT_TRUE(MatchFlow::Current()->RestartMatch());
  ASSERT_TRUE(StepUntilSettled());
  EXPECT_EQ(Actions(), 0u);
  EXPECT_EQ(Fen(), start);
  EXPECT_TRUE(BoardTurnIsThePrompts());
  EXPECT_TRUE(chessMatch_->CurrentTurnPlayer);
  ASSERT_TRUE(Play("e1", "d1"));
  EXPECT_EQ(Actions(), 1u) << "the match goes on";
}

TEST_F(MatchFaultsTest, AnActionWhosePieceIsMissingRebuildsTheBoardFromTheActionsOwnBoard) {
  ASSERT_TRUE(StartLocalMatch(1, true));
  ASSERT_TRUE(Play("e2", "e4"));
  ASSERT_TRUE(Play("e7", "e5"));
  const std::string played = Fen();
  auto action = std::make_shared<model::ResponseMatchAction>();
  action->responseActionAction = "MOVE";
  action->responseMove = std::make_shared<model::MatchMove>(*Match()->matchActionPrompt->promptAvailableMoves->front());
  action->responseMove->from->x = 3;  // d4: no piece stands there
  action->responseMove->from->y = 3;
  action->responseMatchBoard = Match()->matchBoard;
  platform::LogCapture log;
  ASSERT_TRUE(RunOnFlow(flow_->Response_OpponentMove(action)));
  EXPECT_TRUE(HasLine(log, "no piece stands on", LogLevel::Error));
  EXPECT_EQ(Fen(), played);
  EXPECT_NE(PieceOn("e4"), nullptr);
  EXPECT_NE(PieceOn("e5"), nullptr);
  EXPECT_EQ(PieceOn("e7"), nullptr);
}

// The server refuses a move made on a stale prompt and sends the turn as it holds it.
TEST_F(MatchFaultsTest, ARefusalCarryingThePromptSetsTheTurnUpFromIt) {
  ASSERT_TRUE(StartLocalMatch(1, true));
  ASSERT_TRUE(Play("e2", "e4"));
  const model::Ref<model::MatchActionPrompt> stale = Match()->matchActionPrompt;
  ASSERT_TRUE(Play("e7", "e5"));
  const model::Ref<model::MatchActionPrompt> current = Match()->matchActionPrompt;
  Match()->matchActionPrompt = stale;
  auto refusal = std::make_shared<model::ResponseMatchAction>();
  refusal->responseStatus = "ERR_INVALID_PROMPT";
  refusal->responseMatchActionPrompt = current;
  refusal->responseMatchBoard = Match()->matchBoard;
  platform::LogCapture log;
  ASSERT_TRUE(RunOnFlow(flow_->Response_Failed(refusal)));
  EXPECT_TRUE(HasLine(log, "a match reply failed: ERR_INVALID_PROMPT", LogLevel::Error));
  EXPECT_EQ(Match()->matchActionPrompt, current);
  EXPECT_TRUE(BoardTurnIsThePrompts());
  ASSERT_TRUE(Play("g1", "f3"));
  EXPECT_EQ(Actions(), 3u) << "the move went through on the server's prompt";
}

TEST_F(MatchFaultsTest, ARefusalWithoutAPromptSetsTheSameTurnUpAgain) {
  ASSERT_TRUE(StartLocalMatch(1, true));
  ASSERT_TRUE(Play("e2", "e4"));
  const model::Ref<model::MatchActionPrompt> held = Match()->matchActionPrompt;
  auto refusal = std::make_shared<model::ResponseMatchAction>();
  refusal->responseStatus = "ERR_NOT_YOUR_TURN";
  ASSERT_TRUE(RunOnFlow(flow_->Response_Failed(refusal)));
  EXPECT_EQ(Match()->matchActionPrompt, held);
  ASSERT_TRUE(Play("e7", "e5"));
  EXPECT_EQ(Actions(), 2u);
}

// An online turn while the connection is down: nothing reaches the server.
TEST_F(MatchFaultsTest, AMoveThatIsNotSentIsSaidAndTheTurnStays) {
  ASSERT_TRUE(StartLocalMatch(1, true));
  // The move goes to the server, which no socket reaches.
  flow_->session().Begin(std::make_unique<OnlineTransport>(platform::Ref<InnerGame_Network>(flow_)), Match());
  const std::string before = Fen();
  platform::LogCapture log;
  Tap("e2");
  Tap("e4");
  ASSERT_TRUE(StepUntilSettled());
  EXPECT_EQ(CountLines(log, "the move was not sent"), 1);
  EXPECT_EQ(Fen(), before);
  EXPECT_TRUE(BoardTurnIsThePrompts());
  EXPECT_TRUE(chessMatch_->CurrentTurnPlayer);
  // The turn is open again: the same move is asked for again, not refused as made.
  Tap("e2");
  Tap("e4");
  ASSERT_TRUE(StepUntilSettled());
  EXPECT_EQ(CountLines(log, "the move was not sent"), 2);
  EXPECT_FALSE(log.ContainsSubstring("a move was already made for this turn"));
}

}  // namespace
}  // namespace match::test
