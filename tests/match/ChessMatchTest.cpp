#include "match/ChessMatch.h"

#include <gtest/gtest.h>

#include "MatchSceneFixture.h"
#include "match/MatchFlow.h"
#include "net/GameClientModel.h"
#include "toolkit/widgets/SpinLock.h"

namespace match {
namespace {

// Records what the match entry asks of the flow.
class RecordingFlow : public MatchFlow {
 public:
  // Registration lasts as long as the object, so declaring one halfway through a test changes what
  // the entry finds from that point on.
  RecordingFlow() { Register(this); }
  ~RecordingFlow() override { Unregister(this); }
  void DisplayNetworkType() override { calls.push_back("DisplayNetworkType"); }
  platform::Routine Response_StartMatch(model::Ref<model::Match>) override {
    calls.push_back("Response_StartMatch");
    // The co_return makes this a coroutine that finishes without waiting for a frame.
    co_return;
  }
  void InitAIMatch(std::int32_t colour, std::int32_t level) override {
    calls.push_back("InitAIMatch " + std::to_string(colour) + " " + std::to_string(level));
  }
  void SendConfirmedMoveToServer(std::int32_t, const model::Text&) override {}
  void RequestLocalBotMove(const Move&, const model::Text&) override {}
  bool UndoMove() override { return false; }
  bool RestartMatch() override { return false; }
  void ResignLocalMatch() override {}
  std::vector<std::string> calls;
};

class ChessMatchTest : public MatchSceneFixture {
 protected:
  // Runs the action with the log redirected and returns only its error lines. The sink captures a
  // local vector by reference, so the previous sink has to be back before this returns.
  std::vector<std::string> Errors(const std::function<void()>& run) {
    std::vector<std::string> errors;
    auto previous = platform::Log::SetSink([&](const platform::LogLine& line) {
      if (line.level == platform::LogLevel::Error) errors.push_back(line.text);
    });
    run();
    platform::Log::SetSink(previous);
    return errors;
  }
};

TEST_F(ChessMatchTest, TheEntryNeedsTheFlowAndTheClientModel) {
  auto enter = [&] {
    match_->StartRoutine(match_->EnterGame());
    Step();
  };
  EXPECT_EQ(Errors(enter), (std::vector<std::string>{"NO INNER GAME NETWORK"}));
  RecordingFlow flow;
  EXPECT_EQ(Errors(enter),
            (std::vector<std::string>{"GameClientModel is null"}));
  EXPECT_EQ(flow.calls, (std::vector<std::string>{"DisplayNetworkType"}));
}

TEST_F(ChessMatchTest, ACachedEngineTableStartsALocalMatchAfterTheSpinLock) {
  RecordingFlow flow;
  auto& clientModel = runtime_.CreateGameObject("GameClientModel").AddComponent<net::GameClientModel>();
  Step();
  clientModel.SetCachedRequestJoinTable(
      std::make_shared<model::RequestJoinTable>(model::Lobby::LobbyType::BOT, 1, 2), std::nullopt);
  // While the lock is paused the entry makes no call at all, not even DisplayNetworkType, however
  // many frames pass. One frame after Resume both calls are there. The table built with 1, 2
  // reaches InitAIMatch as 2 1.
  match_->StartGameSpinLock.Pause();
  match_->StartRoutine(match_->EnterGame());
  Step(3);
  EXPECT_TRUE(flow.calls.empty());
  match_->StartGameSpinLock.Resume();
  Step();
  EXPECT_EQ(flow.calls, (std::vector<std::string>{"DisplayNetworkType", "InitAIMatch 2 1"}));
}

TEST_F(ChessMatchTest, TheWaitAfterAMoveShowsACheckOnceTheAnimationsEnd) {
  const auto pieces = Place({"Ke1", "qa5"});
  auto modelHeight = [&] { return pieces[0]->Model->transform().localPosition().y; };
  match_->ExecuteMove(pieces[1], [] {
    Move m;
    m.Type = MoveType::Normal;
    m.TargetPosition = Square{1, 3};  // b4, checking along b4-e1
    return m;
  }(), nullptr);
  match_->StartRoutine(match_->WaitAfterEndOfMove());
  // The queen turns (0.5 s), slides (0.5 s) and turns back after 0.2 s; the check shows then.
  StepSeconds(1.1f);
  // The height read is the king's. At 1.1 s the queen's 1.2 s of movement is still running, so the
  // king stands at 0; at 1.3 s it is raised.
  EXPECT_FLOAT_EQ(modelHeight(), 0.0f);
  StepSeconds(0.2f);
  EXPECT_GT(modelHeight(), 0.0f);
}

TEST_F(ChessMatchTest, AMoveWithoutItsPieceRebuildsTheBoardFromTheRecord) {
  model::Board board(8, std::vector<model::Ref<model::Piece>>(8));
  board[4][0] = std::make_shared<model::Piece>(true, model::Piece::PieceType::KING, 4, 0);
  board[4][7] = std::make_shared<model::Piece>(false, model::Piece::PieceType::KING, 4, 7);
  match_->SetUpFromRecord(board);
  Step();
  Place({"Pa2"});  // a piece the record does not hold
  Move m;
  m.Type = MoveType::Normal;
  // The move runs from d4 to d5 with a null piece, and d4 is empty.
  m.OwnerPosition = Square{3, 3};
  m.TargetPosition = Square{3, 4};
  const auto errors = Errors([&] { match_->ExecuteMove(nullptr, m, nullptr); });
  EXPECT_EQ(errors.size(), 1u);
  Step();
  // The pawn on a2 is gone and the record's two kings, on e1 and e8, are back. The failed move
  // leaves no entry in the history.
  EXPECT_EQ(board_->GetBoardFen(), "4k3/8/8/8/8/8/8/4K3 w  - ");
  EXPECT_TRUE(match_->movesHistory.empty());
  EXPECT_FALSE(match_->HasAnimatingPiece());
}

}  // namespace
}  // namespace match
