// The match session: its queue and pump, what it refuses, the operations that wait
// for the action being played, and a login reply in every state of a match.
#include <gtest/gtest.h>

#include <algorithm>

#include "MatchFlowFixture.h"
#include "match/OnlineTransport.h"
#include "model/codec/CodecUtil.h"
#include "model/codec/JsonUtil.h"
#include "model/request/RequestMatchAction.h"
#include "model/response/ResponseBotMatchEnd.h"
#include "model/response/ResponseLogin.h"
#include "model/response/ResponseMatchAction.h"
#include "model/response/ResponseMatchEnd.h"

namespace match::test {
namespace {

// Drives a match session from both ends: replies handed straight to it, and replies or logins that
// arrive through MatchHooks and the network controller. The helpers have the game's own referee
// produce the replies, so no server is needed, and GoOnline then moves the running match onto an
// online transport. Tests step frames until the board settles, then judge the outcome by the
// pieces, the queue count and the captured log. Where a LogCapture is created matters, because
// many checks expect an exact number of lines from that point on.
class MatchSessionTest : public MatchFlowFixture {
 protected:
  MatchSession& Session() { return flow_->session(); }

  // The referee's answer to a move of the current prompt, written "e2", "e4".
  model::Ref<model::ResponseMatchAction> Answer(const char* from, const char* to, model::Text promotion = std::nullopt) {
    const auto& prompt = Match()->matchActionPrompt;
    const Square a = At(from);
    const Square b = At(to);
    // Stays -1 when the prompt lists no such move, and the request then goes to the referee with
    // that value. Squares compare as zero-based file and rank, so "e2" is x 4, y 1. If several
    // entries share both squares, the last one wins.
    std::int32_t index = -1;
    for (std::size_t i = 0; i < prompt->promptAvailableMoves->size(); ++i) {
      const auto& move = (*prompt->promptAvailableMoves)[i];
      if (move->from->x == a.x && move->from->y == a.y && move->to->x == b.x && move->to->y == b.y) {
        index = static_cast<std::int32_t>(i);
      }
    }
    const model::RequestMatchAction request(Match()->_id, prompt->promptID, "MOVE", index, promotion);
    // The referee works on the live match, not on a copy, so a second call reads the prompt the
    // first one left: Answer("e2", "e4") has to come before Answer("e7", "e5"). The session hears
    // of neither until the test passes it the reply.
    return GameLogic::processRequestMatchAction(*Match(), request);
  }

  // The running match played online from here on, as the server's own.
  void GoOnline() {
    // An id already set is kept, so a record cloned from this match still matches it; a login is
    // told apart from another match by its id.
    if (!Match()->_id) Match()->_id = "m-1";
    Match()->isLocalMatch = false;
    Session().Begin(std::make_unique<OnlineTransport>(platform::Ref<InnerGame_Network>(flow_)), Match());
  }

  // The server's record of the match, moved on by e2-e4 while the connection was down.
  model::Ref<model::Match> ServerRecordAfterE2E4() {
    // The referee's move goes into a clone, so the client's own match stays at the position before
    // e2-e4 and a test can see the login bring the board forward.
    auto server = model::JsonUtil::CloneObject(*Match());
    server->isLocalMatch = true;  // the referee stands in for the server and writes the next prompt
    const auto& moves = *server->matchActionPrompt->promptAvailableMoves;
    std::int32_t e2e4 = -1;
    for (std::size_t i = 0; i < moves.size(); ++i) {
      // File e is x 4, rank 2 is y 1 and rank 4 is y 3. The target's file needs no check while the
      // e2 pawn stands on its first square, since its only move to the fourth rank is straight
      // ahead.
      if (moves[i]->from->x == 4 && moves[i]->from->y == 1 && moves[i]->to->y == 3) e2e4 = static_cast<std::int32_t>(i);
    }
    EXPECT_GE(e2e4, 0);
    EXPECT_TRUE(GameLogic::processRequestMatchAction(
        *server, model::RequestMatchAction(server->_id, server->matchActionPrompt->promptID, "MOVE", e2e4, std::nullopt)));
    // The local flag was needed only for the referee's call; the record has to look like an online
    // match again before a login delivers it.
    server->isLocalMatch = false;
    return server;
  }

  static std::size_t LineAt(const platform::LogCapture& log, const std::string& part) {
    const auto texts = log.Texts();
    const auto it = std::find_if(texts.begin(), texts.end(),
                                 [&](const std::string& t) { return t.find(part) != std::string::npos; });
    // Gives the index of the first line containing the text, or the number of lines when there is
    // none. A missing line therefore sorts after every real one, and a chain of "less than" checks
    // has to end with a comparison against the line count.
    return static_cast<std::size_t>(it - texts.begin());
  }
};

TEST_F(MatchSessionTest, RepliesPlayOldestFirstEachAfterThePreviousMoveAndItsPrompt) {
  ASSERT_TRUE(StartLocalMatch(1, true));
  platform::LogCapture log;
  const auto first = Answer("e2", "e4");
  const auto second = Answer("e7", "e5");
  Session().Receive(first);
  Session().Receive(second);
  EXPECT_EQ(Session().QueuedCount(), 2u);
  // Receive has only queued the two replies; it takes a stepped frame to start one, which brings
  // the count from 2 to 1.
  Step();
  EXPECT_EQ(Session().QueuedCount(), 1u) << "one reply a frame";
  EXPECT_FALSE(log.ContainsSubstring("Response_OpponentMove"));
  ASSERT_TRUE(StepUntilSettled());
  EXPECT_TRUE(Session().Idle());
  const std::size_t self = LineAt(log, "Response_SelfMove - matchAction");
  const std::size_t firstPrompt = LineAt(log, "PromptMove - clientRelativeSeat");
  const std::size_t opponent = LineAt(log, "Response_OpponentMove - matchAction");
  EXPECT_LT(self, firstPrompt);
  EXPECT_LT(firstPrompt, opponent) << "the second reply waited for the first one's prompt";
  // Closes the chain: with the opponent's line below the line count, the two lines before it are
  // proved present as well as in order.
  EXPECT_LT(opponent, log.Texts().size());
  EXPECT_NE(PieceOn("e4"), nullptr);
  EXPECT_NE(PieceOn("e5"), nullptr);
}

TEST_F(MatchSessionTest, AMatchEndWithoutAnActionPlaysOnlyTheEnd) {
  ASSERT_TRUE(StartLocalMatch(1, true));
  platform::LogCapture log;
  auto end = std::make_shared<model::ResponseMatchEnd>(Match());
  end->responseStatus = "SUCCESS";
  Session().Receive(end);
  ASSERT_TRUE(StepUntilSettled());
  EXPECT_TRUE(log.ContainsSubstring("InnerGame_Network - Response_EndMatch - responseMatchEnd"));
  EXPECT_FALSE(log.ContainsSubstring("Response_SelfMove"));
  EXPECT_FALSE(log.ContainsSubstring("Response_OpponentMove"));
}

// Each is refused in one line, and the match stays playable.
TEST_F(MatchSessionTest, RepliesForNoSessionNoMatchAnotherMatchOrTheWrongSideAreDroppedInOneLine) {
  platform::LogCapture log;
  MatchHooks hooks;
  // Sent before any match is started, so the hooks have no session to hand it to.
  auto action = std::make_shared<model::ResponseMatchAction>();
  action->_class = std::string(model::ResponseMatchAction::kTypeName);
  action->responseStatus = "SUCCESS";
  hooks.MatchReply(action);
  EXPECT_EQ(CountLines(log, "no match session in this scene"), 1);

  ASSERT_TRUE(StartLocalMatch(1, true));
  const std::string opening = Fen();
  auto other = std::make_shared<model::Match>();
  other->_id = "m-other";
  // The running match needs an id of its own for "m-other" to be recognised as a different one.
  Match()->_id = "m-1";
  auto otherEnd = std::make_shared<model::ResponseMatchEnd>(other);
  otherEnd->_class = std::string(model::ResponseMatchEnd::kTypeName);
  otherEnd->responseStatus = "SUCCESS";
  hooks.MatchReply(otherEnd);
  EXPECT_EQ(CountLines(log, "for match m-other, not the match held"), 1);

  struct Case {
    const char* name;
    std::int32_t promptSeat;
    const char* line;
  };
  for (const Case& c : {Case{"a seat nobody holds", 5, "which has no player in this match"},
                        Case{"the side that has just moved", 0, "the side that has just moved"}}) {
    SCOPED_TRACE(c.name);
    auto wrong = std::make_shared<model::ResponseMatchAction>();
    wrong->_class = std::string(model::ResponseMatchAction::kTypeName);
    wrong->responseStatus = "SUCCESS";
    wrong->responseActionAction = "MOVE";
    wrong->responseActionPlayerSeat = 0;
    wrong->responseMatchActionPrompt = std::make_shared<model::MatchActionPrompt>();
    // The action is by seat 0 in both cases. Prompt seat 5 belongs to no player, while prompt seat
    // 0 would ask the side that has just moved to move again.
    wrong->responseMatchActionPrompt->promptPlayerSeat = c.promptSeat;
    hooks.MatchReply(wrong);
    EXPECT_EQ(CountLines(log, c.line), 1);
    EXPECT_EQ(Session().QueuedCount(), 0u);
    ASSERT_TRUE(StepUntilSettled());
    EXPECT_EQ(Fen(), opening) << "nothing of it was played";
  }
  // The log spans both cases, so one line from each makes 2; the two earlier refusals add none.
  EXPECT_EQ(CountLines(log, "there is nothing to ask for again"), 2) << "a local match has no server to ask";
  ASSERT_TRUE(Play("e2", "e4"));
  EXPECT_EQ(Actions(), 1u) << "the match goes on";
  EXPECT_NE(opening, Fen());
}

TEST_F(MatchSessionTest, AFloodOfRepliesEmptiesTheQueueAndAsksTheServerForTheMatch) {
  ASSERT_TRUE(StartLocalMatch(1, true));
  GoOnline();
  platform::LogCapture log;
  // The bound is inclusive, so one reply more than the limit is sent. No frame is stepped in
  // between, so nothing drains and the last reply is the one that overflows the queue.
  for (std::size_t i = 0; i <= MatchSession::kMaxQueuedReplies; ++i) {
    auto reply = std::make_shared<model::ResponseMatchAction>();
    reply->responseStatus = "ERR_FLOOD";
    Session().Receive(reply);
  }
  EXPECT_EQ(CountLines(log, "match replies waiting; resynchronising through a new login"), 1);
  EXPECT_EQ(Session().QueuedCount(), 0u);
  EXPECT_TRUE(net::NetworkController::Instance()->resynchronising());
}

// A restart waits for the action being played (shown in MatchFaultsTest); an undo is
// refused while one plays, and goes through once the board is still.
TEST_F(MatchSessionTest, AnUndoWhileAnActionPlaysIsRefusedAndWorksOnceItHasPlayed) {
  ASSERT_TRUE(StartLocalMatch(1, true));
  ASSERT_TRUE(Play("e2", "e4"));
  platform::LogCapture log;
  Tap("e7");
  Tap("e5");
  // A single frame is enough to get the tapped move under way but not to finish it, which the next
  // assertion confirms before the undo is tried.
  Step();
  ASSERT_TRUE(Session().Playing() || chessMatch_->HasAnimatingPiece());
  EXPECT_FALSE(MatchFlow::Current()->UndoMove());
  EXPECT_EQ(CountLines(log, "UndoMove - not while a move is on its way or being played"), 1);
  ASSERT_TRUE(StepUntilSettled());
  EXPECT_EQ(Actions(), 2u);
  EXPECT_TRUE(MatchFlow::Current()->UndoMove());
  ASSERT_TRUE(StepUntilSettled());
  // One undo takes back both moves, from 2 actions to 0, and so returns to the opening with white
  // to move.
  EXPECT_EQ(Actions(), 0u);
  EXPECT_EQ(Fen(), std::string(kOpening));
}

// The login's running match, for an online session in each state.
TEST_F(MatchSessionTest, ALoginReplyInEveryStateOfAnOnlineMatchKeepsItPlayable) {
  ASSERT_TRUE(StartLocalMatch(1, true));
  GoOnline();
  platform::LogCapture log;
  const auto server = ServerRecordAfterE2E4();

  EXPECT_TRUE(Session().TakeLogin(server)) << "its own match";
  ASSERT_TRUE(StepUntilSettled());
  EXPECT_EQ(Session().match(), server);
  EXPECT_NE(PieceOn("e4"), nullptr) << "the board as the server holds it";
  EXPECT_EQ(PieceOn("e2"), nullptr);
  EXPECT_FALSE(chessMatch_->CurrentTurnPlayer) << "black to move";
  EXPECT_EQ(CountLines(log, "the login reply holds this match"), 1);

  auto another = std::make_shared<model::Match>();
  another->_id = "m-2";
  // False tells the caller that the session did not take the login. The session keeps the record
  // it had, as the last check shows after the empty login too.
  EXPECT_FALSE(Session().TakeLogin(another)) << "another match: the scene starts again";
  EXPECT_EQ(CountLines(log, "the login reply holds another match"), 1);
  EXPECT_TRUE(Session().TakeLogin(nullptr)) << "no running match: the board stays";
  EXPECT_EQ(CountLines(log, "holds no running match"), 1);
  EXPECT_EQ(Session().match(), server);
}

// Through the network controller: the login's record is set up on the board in place,
// where a reload of the match scene used to start the match over.
TEST_F(MatchSessionTest, ALoginReplyWithTheOnlineMatchSetsItUpInPlaceOfReloadingTheScene) {
  ASSERT_TRUE(StartLocalMatch(1, true));
  GoOnline();
  const auto server = ServerRecordAfterE2E4();
  platform::LogCapture log;
  auto reply = std::make_shared<model::ResponseLogin>();
  reply->responseStatus = "SUCCESS";
  // The record travels as compressed JSON text, as the login reply carries it, so this also covers
  // unpacking it.
  reply->responseReconnectMatchData = *model::CodecUtil::CompressAsString(model::JsonUtil::ToJson(*server));
  const InnerGame_Network* before = flow_;
  net::NetworkController::Instance()->HandleResponseLogin(reply);
  ASSERT_TRUE(StepUntilSettled());
  EXPECT_EQ(InnerGame_Network::Instance(), before) << "the match scene was not loaded again";
  // The record was rebuilt from text, so the session cannot be holding the test's own server
  // object; it is compared with the client model's match instead.
  EXPECT_EQ(Session().match(), Match()) << "the session plays the login's record, which the client model holds";
  EXPECT_NE(PieceOn("e4"), nullptr);
  EXPECT_FALSE(chessMatch_->CurrentTurnPlayer) << "black to move, as the server holds it";
  EXPECT_EQ(CountLines(log, "the login reply holds this match"), 1);
}

TEST_F(MatchSessionTest, ALoginWhileAnActionPlaysSetsTheMatchUpOnceTheActionHasPlayed) {
  ASSERT_TRUE(StartLocalMatch(1, true));
  ASSERT_TRUE(StartFrom({"Ke1", "Pa7", "kh8"}));
  // A promotion: its display holds the session for more than a second.
  const auto answer = Answer("a7", "a8", "QUEEN");
  ASSERT_TRUE(answer && answer->IsResponseSuccess());
  // Comes after the answer is made, because the referee writes the next prompt for a match marked
  // local, and this clears that mark.
  GoOnline();
  platform::LogCapture log;
  Session().Receive(answer);
  Step();
  ASSERT_TRUE(Session().Playing());
  // The login is accepted at once although its work is put off: true here means taken, not yet set
  // up.
  EXPECT_TRUE(Session().TakeLogin(Match()));
  EXPECT_EQ(CountLines(log, "setting the match up again waits for the action being played"), 1);
  ASSERT_TRUE(StepUntilSettled());
  EXPECT_EQ(CountLines(log, "PromptMove - clientRelativeSeat"), 2) << "the action's prompt, then the set-up's";
  ASSERT_NE(PieceOn("a8"), nullptr);
  EXPECT_EQ(PieceOn("a8")->Type, ChessPieceTypes::QUEEN);
  EXPECT_FALSE(chessMatch_->CurrentTurnPlayer);
  // The turn is open: the move leaves (for a server that no socket reaches).
  Tap("h8");
  Tap("h7");
  ASSERT_TRUE(StepUntilSettled());
  EXPECT_EQ(CountLines(log, "the move was not sent"), 1);
}

TEST_F(MatchSessionTest, ALoginWithoutAMatchSceneIsNotTakenAndALocalMatchIsLeftAlone) {
  MatchHooks hooks;
  // With no match started there is nothing to take the login, so the hook returns false.
  EXPECT_FALSE(hooks.TakeLoginMatch(std::make_shared<model::Match>()));
  ASSERT_TRUE(StartLocalMatch(1, true));
  const auto held = Match();
  platform::LogCapture log;
  // For a local match true means only that the login needs no further handling; the match held
  // stays the same and can still be played.
  EXPECT_TRUE(hooks.TakeLoginMatch(nullptr));
  EXPECT_EQ(Session().match(), held);
  EXPECT_EQ(CountLines(log, "the login reply leaves the local match as it is"), 1);
  ASSERT_TRUE(Play("e2", "e4"));
}

}  // namespace
}  // namespace match::test
