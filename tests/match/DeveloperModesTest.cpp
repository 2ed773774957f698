// The developer match modes headless: the stand-alone board (both colours moved by
// taps, white first; turned to black under its override) and the harness that holds
// the match entry until its login (without stored keys it says so and nothing
// starts; after the login the developer moves both colours of a match against the
// engine, which is never asked).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "MatchFlowFixture.h"
#include "match/InnerGame_Standalone.h"
#include "match/TESTController.h"
#include "platform/device/DeviceServices.h"
#include "tests/platform/device/TestDevice.h"

namespace match::test {
namespace {

class DeveloperModesTest : public MatchFlowFixture {
 protected:
  ~DeveloperModesTest() override {
    platform::DeviceServices::SetCurrent(nullptr);
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  // The scene built and its objects created; their start hooks run on the next frame.
  void Load(const char* scene) {
    ASSERT_TRUE(runtime_.LoadScene(scene).ok());
    runtime_.Step(kFrame);
    if (ChessAIModule* engine = ChessAIModule::Instance()) {
      engine->HoldMinimumThinkTime = false;
      engine->WarmUpThinkingTime = 1;
      engine->ThinkingTime = 1;
    }
    chessMatch_ = ChessMatch::Instance();
    board_ = ChessBoard::Instance();
  }
  InnerGame_Standalone* Standalone() const { return dynamic_cast<InnerGame_Standalone*>(InnerGame_Network::Instance()); }
  bool BoardSetUp() {
    return StepUntil([this] { return chessMatch_->GetPieceByPosition(At("e8")) != nullptr; });
  }
  // Device storage of its own, with the login keys of `vendor` when one is given.
  void Device() {
    std::string folder = (std::filesystem::temp_directory_path() / "devmodes-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    folder_ = folder;
    device_ = platform::testing::MakeTestDevice(folder_, "device-1");
    ASSERT_TRUE(device_);
    platform::DeviceServices::SetCurrent(device_.get());
  }

  platform::LogCapture log_;
  std::filesystem::path folder_;
  std::unique_ptr<platform::DeviceServices> device_;
};

TEST_F(DeveloperModesTest, TheStandaloneBoardLetsOnePersonMoveBothColoursInTurn) {
  Load("InnerGameStandalone");
  ASSERT_NE(Standalone(), nullptr);
  ASSERT_TRUE(BoardSetUp());
  EXPECT_TRUE(HasLine(log_, "USING STANDALONE", platform::LogLevel::Warning));
  EXPECT_TRUE(board_->BoardDirection_WhiteAtBottom);
  EXPECT_EQ(Fen().substr(0, Fen().find(' ')), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
  EXPECT_TRUE(chessMatch_->CurrentTurnPlayer) << "white moves first";

  Tap("e7");
  Tap("e5");
  StepSeconds(1.0f);
  EXPECT_NE(PieceOn("e7"), nullptr) << "black moved on white's turn";

  Tap("e2");
  Tap("e4");
  ASSERT_TRUE(StepUntil([this] { return !chessMatch_->HasAnimatingPiece() && PieceOn("e4") != nullptr; }));
  EXPECT_FALSE(chessMatch_->CurrentTurnPlayer);
  StepSeconds(0.5f);
  Tap("e7");
  Tap("e5");
  ASSERT_TRUE(StepUntil([this] { return !chessMatch_->HasAnimatingPiece() && PieceOn("e5") != nullptr; }));
  EXPECT_TRUE(chessMatch_->CurrentTurnPlayer);
  EXPECT_EQ(PieceOn("e5")->Side, false);
  // The engine was asked on black's turn; its answer finds no match and moves nothing.
  StepSeconds(3.0f);
  EXPECT_EQ(Fen().substr(0, Fen().find(' ')), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR");
}

TEST_F(DeveloperModesTest, UnderItsOverrideTheStandaloneBoardFacesBlackWithTheChosenSet) {
  Load("InnerGameStandalone");
  InnerGame_Standalone* flow = Standalone();
  ASSERT_NE(flow, nullptr);
  flow->Override_ApplyOverride = true;
  flow->Override_IAmWhite = false;
  flow->Override_ChessPieceSkin = "Siamese";
  ASSERT_TRUE(BoardSetUp());
  EXPECT_FALSE(board_->BoardDirection_WhiteAtBottom);
  EXPECT_EQ(net::OuterGameOptions::SelectedSkinName, "Siamese");
}

TEST_F(DeveloperModesTest, WithoutStoredKeysTheHarnessSaysSoAndTheMatchNeverStarts) {
  Device();
  CreateNetwork();
  Load("InnerGameTest");
  TESTController* harness = TESTController::Instance.get();
  ASSERT_NE(harness, nullptr);
  EXPECT_TRUE(chessMatch_->ControlBothSides);
  EXPECT_EQ(net::OuterGameOptions::DifficultyLevel, "HARD");
  ASSERT_TRUE(model_->cachedRequestJoinTable());
  EXPECT_EQ(model_->cachedRequestJoinTable()->requestColour, 1);

  harness->Login();  // as the network layer does on the server status
  EXPECT_TRUE(log_.Contains("TESTCONTROLLER: ATTEMPTING LOGIN"));
  EXPECT_TRUE(HasLine(log_, "First time login-- use outer game", platform::LogLevel::Error));
  StepSeconds(2.0f);
  EXPECT_FALSE(model_->match()) << "the entry went on without a login";
  EXPECT_EQ(chessMatch_->GetPieceByPosition(At("e1")), nullptr);
}

TEST_F(DeveloperModesTest, AfterTheHarnessLoginTheDeveloperMovesBothColoursAndTheEngineIsNotAsked) {
  Device();
  CreateNetwork();
  auto player = std::make_shared<model::Player>(model::Text("Tester"));
  player->_id = kPlayerID;
  model_->UpdatePlayer(player);
  Load("InnerGameTest");
  flow_ = InnerGame_Network::Instance();
  TESTController::Instance.get()->LoginComplete();  // as the network layer does after the login reply
  EXPECT_TRUE(log_.Contains("TESTCONTROLLER: LOGIN COMPLETED"));
  ASSERT_TRUE(StepUntilSettled());
  ASSERT_TRUE(Match()) << "no local match against the engine";
  EXPECT_TRUE(board_->BoardDirection_WhiteAtBottom) << "the developer plays white";

  ASSERT_TRUE(Play("e2", "e4"));
  StepSeconds(3.0f);
  EXPECT_EQ(PieceOn("e7")->Type, ChessPieceTypes::PAWN) << "the engine moved black";
  ASSERT_TRUE(Play("e7", "e5"));
  EXPECT_EQ(PieceOn("e5")->Side, false) << "the developer did not move black";
  ASSERT_TRUE(Play("g1", "f3"));
  EXPECT_EQ(Fen().substr(0, Fen().find(' ')), "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R");
}

}  // namespace
}  // namespace match::test
