#pragma once
// The match scene as the game loads it ("InnerGame" with the generated board scenes
// and piece sets), under a client model and a network controller kept across loads
// with the match flow's hooks: the reply pump plays the local referee's answers as it
// plays the server's. Taps go to the board's squares as a released press on a tile
// sends them. Frames step at 1/30 s of game time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "match/ChessAIModule.h"
#include "match/ChessBoard.h"
#include "match/ChessMatch.h"
#include "match/ChessPiece.h"
#include "match/GameEndScreen.h"
#include "match/InnerGame_Network.h"
#include "match/MatchComponents.h"
#include "match/MatchHooks.h"
#include "match/MoveInterface.h"
#include "match/PossibleDestinationManager.h"
#include "match/rules/GameLogic.h"
#include "model/Player.h"
#include "model/codec/JsonUtil.h"
#include "model/request/RequestJoinTable.h"
#include "net/GameClientModel.h"
#include "net/NetComponents.h"
#include "net/NetworkController.h"
#include "net/OuterGameOptions.h"
#include "platform/content/ContentSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/media/MediaComponents.h"
#include "platform/render/MeshCache.h"
#include "platform/ui/Button.h"
#include "platform/render/Scene3DComponents.h"
#include "platform/ui/UiComponents.h"
#include "tests/platform/content/ContentTestSupport.h"
#include "toolkit/ToolkitComponents.h"
#include "toolkit/ChildDict.h"
#include "toolkit/content/ModManager.h"
#include "toolkit/screens/UIScreenManager.h"

namespace match::test {

inline std::filesystem::path SourceContent() {
  const char* source = std::getenv("CHESS_SOURCE_DIR");
  return std::filesystem::path(source != nullptr ? source : ".") / "content";
}

// How many captured lines hold `part`; whether one of `level` does.
inline int CountLines(const platform::LogCapture& log, const std::string& part) {
  int n = 0;
  for (const std::string& text : log.Texts()) n += text.find(part) != std::string::npos ? 1 : 0;
  return n;
}
inline bool HasLine(const platform::LogCapture& log, const std::string& part, platform::LogLevel level) {
  for (const std::string& text : log.Texts(level)) {
    if (text.find(part) != std::string::npos) return true;
  }
  return false;
}

// The board of the opening position, as the board writes it.
inline constexpr const char* kOpening = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - ";

class MatchFlowFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 30.0f;
  static constexpr const char* kPlayerID = "P1";

  MatchFlowFixture() {
    platform::UiComponents::Register(runtime_.registry());
    platform::Scene3DComponents::Register(runtime_.registry());
    platform::MediaComponents::Register(runtime_.registry());
    toolkit::ToolkitComponents::Register(runtime_.registry());
    net::NetComponents::Register(runtime_.registry());
    MatchComponents::Register(runtime_.registry());
    platform::MeshCache::Of(runtime_).SetContentFolder(SourceContent());
    runtime_.KeepAcrossLoads(runtime_.CreateGameObject("ModManager").AddComponent<toolkit::ModManager>().gameObject());
    EXPECT_TRUE(platform::testing::StepUntil(runtime_, [] { return toolkit::ModManager::DefaultSettled(); }));
    // The watchdog's clock stands still: without a server it must not tear the
    // controller's routines down while a test runs.
    const auto fixed = net::NetworkController::Clock::now();
    net::NetworkController::SetClock([fixed] { return fixed; });
    net::NetworkController::SetHooks(net::NetworkHooks::Of(std::make_shared<MatchHooks>()));
    net::OuterGameOptions::VersusAI = true;
    net::OuterGameOptions::ShowPossibleMoves = true;
    net::OuterGameOptions::SelectedBoardName = "Forest";
    net::OuterGameOptions::SelectedSkinName = "Persian";
  }

  // The client model and the network controller, kept across loads; created with the
  // deployment and socket factory set at this moment.
  void CreateNetwork() {
    platform::GameObject& network = runtime_.CreateGameObject("Network");
    model_ = &network.AddComponent<net::GameClientModel>();
    network.AddComponent<net::NetworkController>();
    runtime_.KeepAcrossLoads(network);
  }

  ~MatchFlowFixture() override {
    net::NetworkController::SetHooks({});
    net::NetworkController::SetClock(nullptr);
  }

  // A match against the engine as the lobby leaves it: colour 1 white, 2 black.
  // True once the first turn is set up.
  bool StartLocalMatch(int colour, bool bothSides = false) {
    if (model_ == nullptr) {
      CreateNetwork();
      auto player = std::make_shared<model::Player>(model::Text("Tester"));
      player->_id = kPlayerID;
      model_->UpdatePlayer(player);
    }
    model_->SetCachedRequestJoinTable(std::make_shared<model::RequestJoinTable>(model::Lobby::LobbyType::BOT, 1, colour),
                                      std::nullopt);
    if (!LoadMatchScene()) return false;
    chessMatch_->ControlBothSides = bothSides;
    return StepUntilSettled();
  }

  // Loads "InnerGame"; its entry consumes what the client model holds.
  bool LoadMatchScene() {
    if (!runtime_.LoadScene("InnerGame").ok()) return false;
    runtime_.Step(kFrame);
    // The scene is built; its start hooks (the engine's preparation) come next frame.
    if (ChessAIModule* engine = ChessAIModule::Instance()) {
      if (scriptedEngine_) {
        runtime_.Destroy(engine->gameObject());
      } else {
        engine->HoldMinimumThinkTime = false;
        engine->WarmUpThinkingTime = 1;
        engine->ThinkingTime = 1;
      }
    }
    chessMatch_ = ChessMatch::Instance();
    board_ = ChessBoard::Instance();
    flow_ = InnerGame_Network::Instance();
    return chessMatch_ != nullptr && board_ != nullptr && flow_ != nullptr;
  }

  // The running local match set up again from pieces written "Ke1", "pa7" (upper
  // case white), each having moved, white to move; true once the turn is set up.
  bool StartFrom(std::initializer_list<const char*> pieces) {
    using Type = model::Piece::PieceType;
    const model::Ref<model::Match> match = Match();
    match->matchBoard = model::Board(8, std::vector<model::Ref<model::Piece>>(8));
    for (const char* text : pieces) {
      static const std::string kLetters = "PNBRQK";
      static constexpr Type kTypes[] = {Type::PAWN, Type::KNIGHT, Type::BISHOP, Type::ROOK, Type::QUEEN, Type::KING};
      const auto index = kLetters.find(static_cast<char>(std::toupper(text[0])));
      const Square square = At(text + 1);
      auto piece = std::make_shared<model::Piece>(std::isupper(text[0]) != 0, kTypes[index], square.x, square.y);
      piece->pieceMovesMade = 1;
      match->SetPiece(piece);
    }
    match->initialMatchBoardJson = model::JsonUtil::ToJson(match->matchBoard);
    match->matchActions.emplace();
    GameLogic::UpdateAndGetMoves(*match, *(*match->matchPlayers)[match->matchWhiteSeat], nullptr);
    flow_->StartRoutine(flow_->Response_StartMatch(match));
    return StepUntilSettled();
  }

  // Frames until the pump has nothing left and no move or promotion is playing.
  bool StepUntilSettled(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    int quiet = 0;
    while (std::chrono::steady_clock::now() < until) {
      runtime_.Step(kFrame);
      const MatchSession* session = MatchSession::Live();
      const bool busy = (session != nullptr && !session->Idle()) ||
                        (chessMatch_ && chessMatch_->HasAnimatingPiece()) || (flow_ && flow_->isTableSetupOngoing) ||
                        (flow_ && !flow_->isTableSetup);
      quiet = busy ? 0 : quiet + 1;
      if (quiet >= 12) return true;
    }
    return false;
  }

  // Frames until `done` holds, for as long as the engine's thread may take in real time.
  bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() >= until) return false;
      runtime_.Step(kFrame);
    }
    return true;
  }

  // Runs one of the flow's routines to its end, as the reply pump would.
  bool RunOnFlow(platform::Routine routine) {
    const platform::RoutineId id = flow_->StartRoutine(std::move(routine));
    for (int i = 0; i < 600 && flow_->IsRoutineRunning(id); ++i) Step();
    return !flow_->IsRoutineRunning(id) && StepUntilSettled();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime_.Step(kFrame);
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

  static Square At(const char* name) { return Square{name[0] - 'a', name[1] - '1'}; }

  // A tap released on the square's tile, as the board hands it to the move input.
  void Tap(const char* square) {
    board_->OnTileClicked(At(square));
    Step();
  }
  // Two taps, then frames until the answer and the next turn are played.
  bool Play(const char* from, const char* to) {
    Tap(from);
    Tap(to);
    return StepUntilSettled();
  }

  // A click on a button of a screen of the scene's canvas.
  void Click(const std::string& screen, const std::string& button) {
    platform::GameObject* canvas = runtime_.Find("ScreensCanvas");
    platform::GameObject* root = canvas != nullptr ? toolkit::ChildDict::FindChild(*canvas, screen) : nullptr;
    ASSERT_NE(root, nullptr) << screen;
    auto* found = toolkit::ChildDict::FindChild<platform::Button>(*root, button);
    ASSERT_NE(found, nullptr) << screen << "/" << button;
    found->onClick.Invoke();
  }
  bool ScreenShown(const std::string& screen) const {
    platform::GameObject* canvas = runtime_.Find("ScreensCanvas");
    platform::GameObject* root = canvas != nullptr ? toolkit::ChildDict::FindChild(*canvas, screen) : nullptr;
    return root != nullptr && root->activeInHierarchy();
  }

  // The result container the result screen shows: "Victory", "Draw", "Defeat" or "".
  std::string ShownResult() const {
    auto* screen = toolkit::UIScreenManager::TryFind<GameEndScreen>();
    if (screen == nullptr || !screen->gameObject().activeInHierarchy()) return "";
    for (const char* name : {"Victory", "Draw", "Defeat"}) {
      const platform::GameObject* container =
          toolkit::ChildDict::FindChild(screen->gameObject(), std::string(name) + " Screen Container");
      if (container != nullptr && container->activeSelf()) return name;
    }
    return "";
  }

  ChessPiece* PieceOn(const char* square) const { return chessMatch_->GetPieceByPosition(At(square)); }
  // The engine's decision as its bridge hands it over.
  void EngineMoves(const char* from, const char* to) {
    Move move;
    move.Type = MoveType::Normal;
    move.Owner = PieceOn(from);
    move.OwnerPosition = At(from);
    move.TargetPosition = At(to);
    MatchFlow::Current()->RequestLocalBotMove(move, std::nullopt);
    ASSERT_TRUE(StepUntilSettled());
  }

  const model::Ref<model::Match>& Match() const { return model_->match(); }
  std::size_t Actions() const { return Match() && Match()->matchActions ? Match()->matchActions->size() : 0; }
  std::string Fen() const { return board_->GetBoardFen(); }

  platform::Runtime runtime_{platform::Runtime::Options{SourceContent() / "scenes"}};
  platform::ContentSystem content_{runtime_, [] {
                                     platform::ContentSystem::Options options;
                                     options.builtinFolder = SourceContent();
                                     return options;
                                   }()};
  net::GameClientModel* model_ = nullptr;
  ChessMatch* chessMatch_ = nullptr;
  ChessBoard* board_ = nullptr;
  InnerGame_Network* flow_ = nullptr;
  // Set before the match scene loads: no engine in the scene, the test plays its moves.
  bool scriptedEngine_ = false;
};

}  // namespace match::test
