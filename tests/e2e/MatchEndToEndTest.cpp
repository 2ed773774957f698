// The match scene against the stand-in game server on loopback: the client's own
// network controller, client model and match flow, driven by taps on the board's
// squares, and a second player (the server end-to-end test binary's scripted
// opponent) in a child process.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "FastSocketOptions.h"
#include "MatchFlowFixture.h"
#include "OpponentProcess.h"
#include "ServerProcess.h"
#include "lobby/LobbyHooks.h"
#include "match/TESTController.h"
#include "model/MatchPlayer.h"
#include "model/MatchPlayerScore.h"
#include "net/GameSocketIOClient.h"
#include "net/LoginKeys.h"
#include "net/SavedLogin.h"
#include "tests/platform/device/TestDevice.h"
#include "toolkit/widgets/RoundTimer.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;
using match::test::CountLines;

// The match flow's hooks, and the main screen's login on the server status.
struct LoginMatchHooks : match::MatchHooks, net::LobbyReplyHooks {
  bool MainScreenLogin() override {
    if (net::NetworkController* controller = net::NetworkController::Instance()) net::SavedLogin::Login(*controller);
    return true;
  }
};

class MatchEndToEndTest : public match::test::MatchFlowFixture {
 protected:
  void SetUp() override {
    std::string folder = (std::filesystem::temp_directory_path() / "matche2e-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    folder_ = folder;
    device_ = platform::testing::MakeTestDevice(folder_, "match-e2e-device");
    ASSERT_TRUE(device_);
    platform::DeviceServices::SetCurrent(device_.get());
    server_ = std::make_unique<ServerProcess>(folder_ / "server", 0, "--quiet");
    ASSERT_EQ(server_->StartError(), "");
    net::OuterGameOptions::VersusAI = false;
  }
  void TearDown() override {
    platform::DeviceServices::SetCurrent(nullptr);
    server_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Connects and logs in as a guest keyed by the device id.
  void LogIn() {
    net::NetworkController::SetClock(nullptr);
    net::NetworkController::SetHooks(net::NetworkHooks::Of(std::make_shared<LoginMatchHooks>()));
    net::NetworkController::SetSocketFactory(net::GameSocketIOClient::Factory(testpeer::FastSocketOptions()));
    net::NetworkController::SetDeployment({false, "", server_->Url()});
    CreateNetwork();
    ASSERT_TRUE(RunUntil([&] {
      const auto* controller = net::NetworkController::Instance();
      return controller && controller->IsConnectedAndAuthorized() && model_->player();
    }));
  }

  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 20000ms) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      Step();
      if (done()) return true;
      std::this_thread::sleep_for(5ms);
    }
    return done();
  }

  bool Idle() {
    const match::MatchSession* session = match::MatchSession::Live();
    return session != nullptr && session->Idle() && !chessMatch_->HasAnimatingPiece();
  }
  // The local player's turn, set up on the board (the pieces stand once the match start
  // has run, in the frame that sets up its first turn).
  bool MyTurn() {
    const auto& match = Match();
    return match && !match->matchEndDate && match->matchActionPrompt && Idle() && !chessMatch_->ChessPieceList.empty() &&
           match->matchActionPrompt->promptPlayerSeat == model_->GetMyServerSeat() &&
           chessMatch_->CurrentTurnPlayer == chessMatch_->MyPlayerIdentity;
  }
  bool MatchEnded() { return Match() && Match()->matchEndDate.has_value() && Idle(); }

  // Waits for the turn, taps the move and waits for the server's answer on the board.
  void TapMove(const char* from, const char* to) {
    ASSERT_TRUE(RunUntil([&] { return MyTurn(); })) << "no turn for " << from << to;
    const std::size_t before = Match()->matchActions ? Match()->matchActions->size() : 0;
    Tap(from);
    Tap(to);
    ASSERT_TRUE(RunUntil([&] { return Match()->matchActions && Match()->matchActions->size() > before && Idle(); }))
        << from << to << " was not answered";
  }

  bool OverlayActive(const std::string& path) {
    platform::GameObject* canvas = runtime_.Find("ScreensCanvas");
    platform::GameObject* object =
        canvas != nullptr ? toolkit::ChildDict::FindChild(*canvas, "PlayerVersusOverlayScreen/" + path) : nullptr;
    return object != nullptr && object->activeInHierarchy();
  }
  int TimerSeconds(const std::string& panel) {
    platform::GameObject* canvas = runtime_.Find("ScreensCanvas");
    auto* timer = canvas != nullptr ? toolkit::ChildDict::FindChild<toolkit::RoundTimer>(
                                          *canvas, "PlayerVersusOverlayScreen/" + panel + "/Timer Container/Timer")
                                    : nullptr;
    return timer != nullptr ? timer->GetRemainingSeconds() : -1;
  }

  std::unique_ptr<OpponentProcess> StartOpponent(const std::string& device, const std::string& steps) {
    auto opponent = std::make_unique<OpponentProcess>(server_->Url(), device, steps, folder_ / (device + ".id"),
                                                      CHESS_E2E_OPPONENT);
    EXPECT_TRUE(opponent->Started());
    return opponent;
  }
  bool OpponentPassed(OpponentProcess& opponent) {
    RunUntil([&] { return opponent.Finished(); }, 40000ms);
    return opponent.Passed();
  }

  std::filesystem::path folder_;
  std::unique_ptr<platform::DeviceServices> device_;
  std::unique_ptr<ServerProcess> server_;
};

TEST_F(MatchEndToEndTest, TwoPlayersMeetAtAnOpenTableAndTheMateIsPlayedOnTheBoard) {
  LogIn();
  model_->SetCachedRequestJoinTable(std::make_shared<model::RequestJoinTable>(model::Lobby::LobbyType::NORMAL, 1, 1),
                                    std::nullopt);
  ASSERT_TRUE(LoadMatchScene());
  ASSERT_TRUE(RunUntil([&] { return flow_->isTableSetup && model_->table(); })) << "no table";
  EXPECT_EQ(model_->cachedRequestJoinTable(), nullptr);
  EXPECT_EQ(Match(), nullptr) << "waiting for an opponent";
  platform::LogCapture log;
  auto opponent = StartOpponent("match-e2e-opponent", "join e7e5 d8h4 result:WINNER");
  ASSERT_TRUE(RunUntil([&] { return MyTurn(); })) << "the match did not start";
  EXPECT_TRUE(chessMatch_->MyPlayerIdentity);
  EXPECT_EQ(Fen(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - ");
  // The mover's countdown runs from the prompt's time-out date by the server's clock.
  EXPECT_TRUE(OverlayActive("Player Bottom/Timer Container"));
  EXPECT_FALSE(OverlayActive("Player Top/Timer Container"));
  const int bottom = TimerSeconds("Player Bottom");
  EXPECT_GT(bottom, 0);
  EXPECT_LE(bottom, 900);
  TapMove("f2", "f3");
  // One countdown at a time: the opponent's, or already the player's again.
  EXPECT_NE(OverlayActive("Player Bottom/Timer Container"), OverlayActive("Player Top/Timer Container"));
  // The opponent's push arrives and moves its pawn on this board.
  ASSERT_TRUE(RunUntil([&] { return MyTurn(); }));
  ASSERT_NE(PieceOn("e5"), nullptr);
  EXPECT_FALSE(PieceOn("e5")->Side);
  TapMove("g2", "g4");
  ASSERT_TRUE(RunUntil([&] { return MatchEnded(); }));
  EXPECT_EQ(Fen().substr(0, 45), "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQK");
  EXPECT_EQ(CountLines(log, "VERIFY OK"), 4);
  EXPECT_FALSE(log.ContainsSubstring("ERROR IN VERIFY BOARD"));
  EXPECT_EQ(ShownResult(), "Defeat");
  EXPECT_TRUE(OpponentPassed(*opponent));
}

// The player (white) plays the first move of every prompt, whatever it gives away; the
// engine at its easiest answers until the match ends, and the end goes to the server.
TEST_F(MatchEndToEndTest, AWholeGameAgainstTheEngineEndsOnTheResultScreenWithTheServersReply) {
  LogIn();
  net::OuterGameOptions::VersusAI = true;
  net::OuterGameOptions::DifficultyLevel = "EASY";
  model_->SetCachedRequestJoinTable(std::make_shared<model::RequestJoinTable>(model::Lobby::LobbyType::BOT, 1, 1),
                                    std::nullopt);
  ASSERT_TRUE(LoadMatchScene());
  platform::LogCapture log;
  int moves = 0;
  while (!MatchEnded() && moves < 200) {
    ASSERT_TRUE(RunUntil([&] { return MyTurn() || MatchEnded(); }, 30000ms)) << "stalled after " << moves << " moves";
    if (MatchEnded()) break;
    const auto& first = Match()->matchActionPrompt->promptAvailableMoves->front();
    const std::string from{static_cast<char>('a' + first->from->x), static_cast<char>('1' + first->from->y)};
    const std::string to{static_cast<char>('a' + first->to->x), static_cast<char>('1' + first->to->y)};
    const std::size_t before = Match()->matchActions->size();
    Tap(from.c_str());
    Tap(to.c_str());
    if (first->moveType == "PROMOTION") {
      StepSeconds(0.5f);
      Click("PawnPromotion", "Btn Queen");
    }
    ASSERT_TRUE(RunUntil([&] { return Match()->matchActions->size() > before || Match()->matchEndDate; }))
        << from << to << " was not played";
    ++moves;
  }
  ASSERT_TRUE(MatchEnded()) << "no end after " << moves << " moves";
  EXPECT_GE(moves, 2);
  EXPECT_EQ(ShownResult(), "Defeat") << "the result shows at once: the engine mates a player who gives all away";
  // The server's reply replaces the local record with its own, which carries an id.
  ASSERT_TRUE(RunUntil([&] { return Match() && Match()->_id && Idle(); })) << "no reply to the match's end";
  EXPECT_TRUE(log.ContainsSubstring("InnerGame_Network - Response_BotEndMatch"));
  EXPECT_FALSE(log.ContainsSubstring("could not be credited"));
  EXPECT_FALSE(log.ContainsSubstring("ERROR IN VERIFY BOARD"));
  EXPECT_EQ(ShownResult(), "Defeat");
}

// The developer harness: the game started on its match scene with the real lobby
// hooks, which hand the server status and the login reply to it.
class HarnessEndToEndTest : public MatchEndToEndTest {
 protected:
  // A first start of the game has logged in as a new guest and left its keys on the
  // device; then that game went, and its network with it.
  void FirstStart() {
    LogIn();
    runtime_.Destroy(model_->gameObject());
    Step();
    model_ = nullptr;
  }
  void StartOnHarness() {
    net::NetworkController::SetClock(nullptr);
    net::NetworkHooks hooks = net::NetworkHooks::Of(std::make_shared<match::MatchHooks>());
    hooks.lobby = std::make_shared<lobby::LobbyHooks>();
    net::NetworkController::SetHooks(hooks);
    net::NetworkController::SetSocketFactory(net::GameSocketIOClient::Factory(testpeer::FastSocketOptions()));
    net::NetworkController::SetDeployment({false, "", server_->Url()});
    CreateNetwork();
    ASSERT_TRUE(runtime_.LoadScene("InnerGameTest").ok());
    Step();
    chessMatch_ = match::ChessMatch::Instance();
    board_ = match::ChessBoard::Instance();
    flow_ = match::InnerGame_Network::Instance();
    ASSERT_NE(match::TESTController::Instance.get(), nullptr);
  }

  platform::LogCapture log_;
};

TEST_F(HarnessEndToEndTest, WithTheStoredKeysItLogsInAndTheDeveloperPlaysBothSides) {
  FirstStart();
  log_.Clear();
  StartOnHarness();
  ASSERT_TRUE(RunUntil([&] { return log_.Contains("TESTCONTROLLER: LOGIN COMPLETED"); })) << "no harness login";
  EXPECT_TRUE(log_.Contains("TESTCONTROLLER: ATTEMPTING LOGIN"));
  ASSERT_TRUE(RunUntil([&] { return Match() && PieceOn("e8") != nullptr && StepUntilSettled(); }))
      << "no match against the engine";
  EXPECT_EQ(net::OuterGameOptions::DifficultyLevel, "HARD");
  ASSERT_TRUE(Play("e2", "e4"));
  ASSERT_TRUE(Play("e7", "e5"));
  EXPECT_EQ(PieceOn("e5")->Side, false);
  EXPECT_EQ(Fen().substr(0, Fen().find(' ')), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR");
}

TEST_F(HarnessEndToEndTest, KeysTheServerRefusesAreSaidAndNothingStarts) {
  StartOnHarness();
  model_->SaveLoginData("username", "nobody_here", "not-the-password", net::LoginKeys::kLoginType);
  ASSERT_TRUE(device_->keyValueStore().SetString(net::LoginKeys::kLoginVendorKey, "username").ok());
  ASSERT_TRUE(RunUntil([&] { return CountLines(log_, "Login failed") > 0; })) << "no refusal";
  StepSeconds(1.0f);
  EXPECT_FALSE(log_.Contains("TESTCONTROLLER: LOGIN COMPLETED"));
  EXPECT_FALSE(Match());
  EXPECT_EQ(PieceOn("e1"), nullptr);
}

}  // namespace
}  // namespace e2e
