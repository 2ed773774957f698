// The match scene in a window as a player sees it: the "Forest" board scene with
// its checkered squares and the opening position in two piece sets, from white's
// side and turned for black; a click on a tile goes through the window's events; a
// game against the engine played by mouse clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "GameContent.h"
#include "match/ChessBoard.h"
#include "match/ChessMatch.h"
#include "match/ChessPiece.h"
#include "match/ChessAIModule.h"
#include "match/GameEndScreen.h"
#include "match/InnerGame_Network.h"
#include "match/MatchComponents.h"
#include "match/MatchHooks.h"
#include "match/MoveInterface.h"
#include "match/PawnPromotion.h"
#include "match/PossibleDestinationManager.h"
#include "match/rules/GameLogic.h"
#include "model/Player.h"
#include "model/codec/JsonUtil.h"
#include "model/request/RequestJoinTable.h"
#include "net/GameClientModel.h"
#include "net/NetworkController.h"
#include "net/OuterGameOptions.h"
#include "platform/content/ContentSystem.h"
#include "platform/media/MediaComponents.h"
#include "platform/render/MeshCache.h"
#include "platform/render/Scene3DComponents.h"
#include "platform/render/WorldPass.h"
#include "platform/render/WorldPointer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiComponents.h"
#include "tests/platform/content/ContentTestSupport.h"
#include "tests/platform/input/SdlEventFixture.h"
#include "toolkit/ChildDict.h"
#include "toolkit/ToolkitComponents.h"
#include "toolkit/content/ModManager.h"
#include "toolkit/screens/UIScreenManager.h"
#include "toolkit/util/CameraControl.h"

namespace match {
namespace {

using platform::Screenshot;
using platform::Vector3;
using platform::testing::StepUntil;

int Brightness(Screenshot::Pixel p) { return p.r + p.g + p.b; }

class MatchWindowTest : public platform::SdlEventFixture {
 protected:
  void SetUp() override {
    SdlEventFixture::SetUp();
    if (HasFatalFailure()) return;
    // The fixture's runtime knows no scene folder: the game's own takes its place.
    renderer.reset();
    runtime = std::make_unique<platform::Runtime>(platform::Runtime::Options{SourceContent() / "scenes"});
    platform::UiComponents::Register(runtime->registry());
    platform::Scene3DComponents::Register(runtime->registry());
    platform::MediaComponents::Register(runtime->registry());
    toolkit::ToolkitComponents::Register(runtime->registry());
    MatchComponents::Register(runtime->registry());
    renderer = std::make_unique<platform::Renderer>(*runtime, *window, *device, text.get());
    ASSERT_TRUE(pass.Init());
    // Wired as the game's window wires it.
    renderer->SetWorldPass([this](const platform::RenderContext& context) { pass.Draw(context); });
    renderer->SetWorldCanvasCamera([this] { return platform::WorldPass::MainViewProjection(*runtime); });
    pointer = std::make_shared<platform::WorldPointer>(*runtime);
    platform::EventSystem::Of(*runtime).SetWorldHook(
        [world = pointer](const platform::PointerEventData& event) { return world->Handle(event); });
    input = std::make_unique<platform::SdlInput>(*runtime);

    platform::MeshCache::Of(*runtime).SetContentFolder(SourceContent());
    platform::ContentSystem::Options options;
    options.builtinFolder = SourceContent();
    content = std::make_unique<platform::ContentSystem>(*runtime, options);
    runtime->KeepAcrossLoads(runtime->CreateGameObject("ModManager").AddComponent<toolkit::ModManager>().gameObject());
    ASSERT_TRUE(StepUntil(*runtime, [] { return toolkit::ModManager::DefaultSettled(); }));
    ASSERT_TRUE(runtime->LoadScene("InnerGame").ok());
    runtime->Step(0.02f);
    runtime->Step(0.02f);
    match = ChessMatch::Instance();
    board = ChessBoard::Instance();
    ASSERT_NE(match, nullptr);
    ASSERT_NE(board, nullptr);
    const auto id = match->StartRoutine(match->ChessPieceSets_Load("Forest", "Persian", "Siamese"));
    ASSERT_TRUE(StepUntil(*runtime, [&] { return !match->IsRoutineRunning(id); }));
    ASSERT_TRUE(match->TableSetUp());
    match->FadeOutProgressBar();
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  void TearDown() override {
    if (runtime) platform::EventSystem::Of(*runtime).SetWorldHook({});
    if (renderer) renderer->SetWorldPass(nullptr);
    input.reset();
    content.reset();
    SdlEventFixture::TearDown();
  }

  // The opening with the local player's colour at the bottom, every piece at rest
  // and the loading bar gone.
  void SetUpOpening(bool whiteAtBottom) {
    board->SetBoardDirectionFacing(whiteAtBottom);
    match->SetUpFromRecord(OpeningRecord());
    for (int i = 0; i < 40; ++i) Frame(1.0f / 30.0f);
  }

  // The display point (canvas units) where the main camera draws a world point.
  platform::Vector2 DisplayOf(Vector3 world) const {
    const platform::Camera* camera = toolkit::CameraControl::Camera();
    const Vector3 screen = toolkit::CameraControl::WorldToScreen(world);
    const platform::Rect canvas = platform::EventSystem::Of(*runtime).canvas();
    return {canvas.x + screen.x / static_cast<float>(camera->pixelWidth()) * canvas.width,
            canvas.y + screen.y / static_cast<float>(camera->pixelHeight()) * canvas.height};
  }
  Screenshot::Pixel At(const Screenshot& shot, Vector3 world) const {
    const platform::Vector2 p = ToWindow(DisplayOf(world));
    return shot.At(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  Vector3 Centre(Square square) const {
    Vector3 at = board->GridToWorldPosition(square);
    at.y = 0.01f;
    return at;
  }

  // Light squares look alike, dark ones too, and the two differ plainly, over the
  // four empty ranks in the middle.
  void ExpectCheckeredMiddle(const Screenshot& shot) {
    const Screenshot::Pixel light = At(shot, Centre({4, 3}));  // e4
    const Screenshot::Pixel dark = At(shot, Centre({3, 3}));   // d4
    EXPECT_GT(Brightness(light), Brightness(dark) + 120);
    for (int y = 2; y <= 5; ++y) {
      for (int x = 0; x < 8; ++x) {
        SCOPED_TRACE(::testing::Message() << "square " << x << ", " << y);
        const Screenshot::Pixel p = At(shot, Centre({x, y}));
        const Screenshot::Pixel& expected = (x + y) % 2 == 0 ? dark : light;
        EXPECT_NEAR(p.r, expected.r, 24);
        EXPECT_NEAR(p.g, expected.g, 24);
        EXPECT_NEAR(p.b, expected.b, 24);
      }
    }
  }

  // The pawn on `square` is what the pixel over its head shows (what the camera
  // sees of it over a tall piece in front): hiding its model shows what is behind.
  void ExpectPawnDrawnOn(Square square, const std::string& name) {
    ChessPiece* pawn = match->GetPieceByPosition(square);
    ASSERT_NE(pawn, nullptr);
    ASSERT_EQ(pawn->Type, ChessPieceTypes::PAWN);
    Vector3 head = board->GridToWorldPosition(square);
    head.y = 0.58f;
    const Screenshot with = Shot(name);
    pawn->Model->SetActive(false);
    const Screenshot without = Shot(name + "_pawn_hidden");
    pawn->Model->SetActive(true);
    const Screenshot::Pixel piece = At(with, head);
    const Screenshot::Pixel ground = At(without, head);
    EXPECT_GT(std::abs(piece.r - ground.r) + std::abs(piece.g - ground.g) + std::abs(piece.b - ground.b), 60)
        << "pawn " << int(piece.r) << "," << int(piece.g) << "," << int(piece.b) << " square " << int(ground.r) << ","
        << int(ground.g) << "," << int(ground.b);
  }

  platform::WorldPass pass;
  std::shared_ptr<platform::WorldPointer> pointer;
  std::unique_ptr<platform::ContentSystem> content;
  ChessMatch* match = nullptr;
  ChessBoard* board = nullptr;
};

// The local player's pieces stand at the bottom of the screen: white's lighter
// pieces for white, black's darker ones turned to the bottom for black.
TEST_F(MatchWindowTest, TheOpeningFromEachSide) {
  for (const bool whiteAtBottom : {true, false}) {
    SCOPED_TRACE(whiteAtBottom ? "white at the bottom" : "black at the bottom");
    const std::string name = whiteAtBottom ? "match_white_side" : "match_black_side";
    SetUpOpening(whiteAtBottom);
    const Screenshot shot = Shot(name);
    ExpectCheckeredMiddle(shot);
    const Vector3 e2 = board->GridToWorldPosition({4, 1}) + Vector3{0, 0.2f, 0};
    const Vector3 e7 = board->GridToWorldPosition({4, 6}) + Vector3{0, 0.2f, 0};
    EXPECT_EQ(DisplayOf(e2).y < DisplayOf(e7).y, whiteAtBottom);
    EXPECT_GT(Brightness(At(shot, e2)), Brightness(At(shot, e7)) + 150);
    ExpectPawnDrawnOn({4, 1}, name + "_e2");
  }
}

// Where a piece's model is drawn: the window pixels that differ from the empty board.
struct Silhouette {
  std::vector<bool> mask;
  int top = 100000, bottom = -1, pixels = 0;
  int height() const { return bottom - top; }
  // Pixels inside one outline and outside the other.
  int Differing(const Silhouette& other) const {
    int count = 0;
    for (std::size_t i = 0; i < mask.size() && i < other.mask.size(); ++i) count += mask[i] != other.mask[i] ? 1 : 0;
    return count;
  }
};

// Each type reads at the match camera by its outline: alone on e1, seen at a slant
// rather than from above, every type's outline differs plainly from every other's,
// the pawn is the shortest, the queen stands above the rook and the king above all,
// higher than its square is deep on the screen.
TEST_F(MatchWindowTest, EachPieceTypeHasAnOutlineOfItsOwn) {
  board->SetBoardDirectionFacing(true);
  match->SetUpFromRecord(model::Board(8, std::vector<model::Ref<model::Piece>>(8)));
  for (int i = 0; i < 40; ++i) Frame(1.0f / 30.0f);  // the loading bar's fade is over
  const Screenshot empty = Shot("match_look_empty");
  using Type = model::Piece::PieceType;
  auto silhouette = [&](Type type, const std::string& name) {
    model::Board record(8, std::vector<model::Ref<model::Piece>>(8));
    record[4][0] = std::make_shared<model::Piece>(true, type, 4, 0);
    match->SetUpFromRecord(record);
    for (int i = 0; i < 5; ++i) Frame(1.0f / 30.0f);
    const Screenshot with = Shot(name);
    Silhouette out;
    out.mask.resize(static_cast<std::size_t>(with.width() * with.height()));
    for (int y = 0; y < with.height(); ++y) {
      for (int x = 0; x < with.width(); ++x) {
        const Screenshot::Pixel p = with.At(x, y), q = empty.At(x, y);
        if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) <= 30) continue;
        out.mask[static_cast<std::size_t>(y * with.width() + x)] = true;
        out.top = std::min(out.top, y);
        out.bottom = std::max(out.bottom, y);
        ++out.pixels;
      }
    }
    return out;
  };
  const std::vector<std::pair<const char*, Silhouette>> outlines = {
      {"pawn", silhouette(Type::PAWN, "match_look_pawn")},       {"rook", silhouette(Type::ROOK, "match_look_rook")},
      {"knight", silhouette(Type::KNIGHT, "match_look_knight")}, {"bishop", silhouette(Type::BISHOP, "match_look_bishop")},
      {"queen", silhouette(Type::QUEEN, "match_look_queen")},    {"king", silhouette(Type::KING, "match_look_king")}};
  for (std::size_t i = 0; i < outlines.size(); ++i) {
    for (std::size_t j = i + 1; j < outlines.size(); ++j) {
      EXPECT_GT(outlines[i].second.Differing(outlines[j].second), 200)
          << outlines[i].first << " and " << outlines[j].first << " look alike";
    }
  }
  const Silhouette& pawn = outlines[0].second;
  const Silhouette& rook = outlines[1].second;
  const Silhouette& queen = outlines[4].second;
  const Silhouette& king = outlines[5].second;
  for (std::size_t i = 1; i < outlines.size(); ++i) EXPECT_LT(pawn.height() + 3, outlines[i].second.height());
  EXPECT_LT(rook.height() + 3, queen.height());
  for (std::size_t i = 0; i + 1 < outlines.size(); ++i) EXPECT_LT(outlines[i].second.height() + 3, king.height());
  // The square's depth on the screen: from its near edge to its far edge.
  const Vector3 e1 = Centre({4, 0});
  const float depth =
      std::abs(ToWindow(DisplayOf(e1 + Vector3{0, 0, 0.5f})).y - ToWindow(DisplayOf(e1 - Vector3{0, 0, 0.5f})).y);
  EXPECT_GT(static_cast<float>(king.height()), 1.4f * depth) << "the king is seen from above";
}

// The board stands out from the grass around it, and its light and dark squares from
// each other; the selection's colour is plain on both kinds of square.
TEST_F(MatchWindowTest, TheBoardStandsOutFromItsGroundAndTheSelectionFromTheBoard) {
  SetUpOpening(true);
  const Screenshot shot = Shot("match_look_board");
  const Screenshot::Pixel light = At(shot, Centre({4, 3}));  // e4
  const Screenshot::Pixel dark = At(shot, Centre({3, 3}));   // d4
  // Beside the board's frame, on the ground at the height of the fourth rank.
  const Vector3 a4 = Centre({0, 3});
  const Screenshot::Pixel ground = At(shot, a4 + Vector3{a4.x > 0 ? 1.3f : -1.3f, 0, 0});
  auto apart = [](Screenshot::Pixel a, Screenshot::Pixel b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  };
  EXPECT_GT(apart(light, ground), 150) << "light squares look like the ground";
  EXPECT_GT(apart(dark, ground), 100) << "dark squares look like the ground";
  EXPECT_GT(apart(light, dark), 120);

  MoveInterface* input = MoveInterface::Instance();
  ASSERT_NE(input, nullptr);
  for (const Square square : {Square{4, 1}, Square{3, 1}}) {  // e2 on a light square, d2 on a dark one
    SCOPED_TRACE(::testing::Message() << "square " << square.x << ", " << square.y);
    ChessPiece* pawn = match->GetPieceByPosition(square);
    ASSERT_NE(pawn, nullptr);
    const Screenshot before = Shot("match_look_unselected");
    input->SetSelectedPiece(pawn, true);
    for (int i = 0; i < 10; ++i) Frame(1.0f / 30.0f);
    const Screenshot selected = Shot(square.x == 4 ? "match_look_selected_light" : "match_look_selected_dark");
    // A corner of the square, beside the pawn: the selection's green instead of the square.
    const Vector3 corner = Centre(square) + Vector3{0.4f, 0, -0.4f};
    const Screenshot::Pixel was = At(before, corner), now = At(selected, corner);
    EXPECT_GT(apart(was, now), 120) << int(now.r) << "," << int(now.g) << "," << int(now.b);
    EXPECT_GT(now.g, now.r + 40);
    EXPECT_GT(now.g, now.b + 40);
    input->SetSelectedPiece(nullptr, true);
    for (int i = 0; i < 10; ++i) Frame(1.0f / 30.0f);
  }
}

// The window asks for 4x multisampling, and the GL of the test display grants it.
// (Its software rasteriser leaves the captured frame's edges unblended, so the
// smoothing itself is not read back from pixels here.)
TEST_F(MatchWindowTest, TheWindowIsMultisampled) { EXPECT_EQ(window->samples(), 4); }

// The capture's burst of paws shows over the board where it is made.
TEST_F(MatchWindowTest, TheCaptureBurstIsDrawnOverTheBoard) {
  SetUpOpening(true);
  ASSERT_TRUE(match->ParticleEffect_EatPiece);
  const Vector3 e4 = board->GridToWorldPosition({4, 3});
  const Screenshot before = Shot("match_capture_before");
  platform::GameObject& effect = runtime->Instantiate(*match->ParticleEffect_EatPiece);
  effect.transform().SetPosition(e4 + Vector3{0, 0.5f, 0});
  for (int i = 0; i < 6; ++i) Frame(1.0f / 30.0f);
  const Screenshot during = Shot("match_capture_burst");
  // Pale pixels, where only green squares were, within two squares of e4.
  const platform::Vector2 centre = ToWindow(DisplayOf(e4));
  const platform::Vector2 edge = ToWindow(DisplayOf(e4 + Vector3{2, 0, 0}));
  const int radius = static_cast<int>(std::abs(edge.x - centre.x));
  int pale = 0;
  for (int y = static_cast<int>(centre.y) - radius; y < static_cast<int>(centre.y) + radius; ++y) {
    for (int x = static_cast<int>(centre.x) - radius; x < static_cast<int>(centre.x) + radius; ++x) {
      const Screenshot::Pixel was = before.At(x, y), now = during.At(x, y);
      if (now.r > 200 && now.b > 150 && was.b < 150) ++pale;
    }
  }
  EXPECT_GT(pale, 200);
  for (int i = 0; i < 30; ++i) Frame(1.0f / 30.0f);
  const Screenshot after = Shot("match_capture_after");
  int left = 0;
  for (int y = static_cast<int>(centre.y) - radius; y < static_cast<int>(centre.y) + radius; ++y) {
    for (int x = static_cast<int>(centre.x) - radius; x < static_cast<int>(centre.x) + radius; ++x) {
      const Screenshot::Pixel was = before.At(x, y), now = after.At(x, y);
      if (std::abs(now.r - was.r) + std::abs(now.g - was.g) + std::abs(now.b - was.b) > 30) ++left;
    }
  }
  EXPECT_EQ(left, 0);  // the paws are gone after their lifetime: the board as before
}

// The legend over a piece: the generated cat's head, orange, above the pawn.
TEST_F(MatchWindowTest, ALegendShowsOverItsPiece) {
  SetUpOpening(true);
  ChessPiece* pawn = match->GetPieceByPosition({4, 1});
  ASSERT_NE(pawn, nullptr);
  const Vector3 above = pawn->transform().position() + Vector3{0, 1.8f, 0};
  const Screenshot hidden = Shot("match_legend_hidden");
  pawn->ShowLegend(true);
  const Screenshot shown = Shot("match_legend_shown");
  auto orange = [](Screenshot::Pixel p) { return p.r > 200 && p.g > 120 && p.g < 210 && p.b < 130; };
  const platform::Vector2 at = ToWindow(DisplayOf(above));
  int before = 0, after = 0;
  for (int y = static_cast<int>(at.y) - 20; y < static_cast<int>(at.y) + 20; ++y) {
    for (int x = static_cast<int>(at.x) - 20; x < static_cast<int>(at.x) + 20; ++x) {
      before += orange(hidden.At(x, y)) ? 1 : 0;
      after += orange(shown.At(x, y)) ? 1 : 0;
    }
  }
  EXPECT_EQ(before, 0);
  EXPECT_GT(after, 100);
}

// The loading bar over the board, half full: its left half orange, its right half
// the bar's dark ground.
TEST_F(MatchWindowTest, TheLoadingBarShowsItsShare) {
  SetUpOpening(true);
  toolkit::ProgressBar* bar = match->ProgressBar.get();
  ASSERT_NE(bar, nullptr);
  bar->gameObject().SetActive(true);
  bar->gameObject().GetComponent<platform::CanvasGroup>()->SetAlpha(1.0f);
  bar->SetProgress(0.5f);
  const Screenshot shot = Shot("match_loading_half");
  // The bar is 800 wide, 760 below the middle of the 1080 x 1920 display.
  auto orangeAt = [&](const Screenshot& picture, float x) {
    const platform::Vector2 at = ToWindow({540 + x, 960 - 760});
    return picture.Near(static_cast<int>(at.x), static_cast<int>(at.y), {0.95f, 0.58f, 0.25f, 1}, 0.06f);
  };
  auto darkAt = [&](const Screenshot& picture, float x) {
    const platform::Vector2 at = ToWindow({540 + x, 960 - 760});
    const Screenshot::Pixel p = picture.At(static_cast<int>(at.x), static_cast<int>(at.y));
    return p.r < 110 && p.g < 80 && p.b < 60;
  };
  for (const float x : {-350.0f, -100.0f}) EXPECT_TRUE(orangeAt(shot, x)) << x;
  for (const float x : {100.0f, 350.0f}) EXPECT_TRUE(darkAt(shot, x)) << x;

  match->FadeOutProgressBar();
  for (int i = 0; i < 35; ++i) Frame(1.0f / 30.0f);
  EXPECT_FALSE(bar->gameObject().activeSelf());
  const Screenshot gone = Shot("match_loading_gone");
  EXPECT_FALSE(orangeAt(gone, -350.0f));
  EXPECT_FALSE(darkAt(gone, 350.0f));
}

// A mouse click on e2's tile, beside the pawn, as the window hands it over: the
// board's tap handler gets e2 whichever way the board faces.
TEST_F(MatchWindowTest, AClickOnATileReachesTheBoardWithItsSquare) {
  std::vector<Square> taps;
  board->TileTapped = [&](int x, int y) { taps.push_back({x, y}); };
  for (bool whiteAtBottom : {true, false}) {
    SetUpOpening(whiteAtBottom);
    // Beside the pawn, on the side of the board's middle line where the camera
    // looks down: no piece stands in front of that part of the tile.
    const Vector3 e2 = board->GridToWorldPosition({4, 1});
    Click(DisplayOf(e2 + Vector3{e2.x > 0 ? -0.42f : 0.42f, 0, 0}));
  }
  EXPECT_EQ(taps, (std::vector<Square>{{4, 1}, {4, 1}}));
}

class MatchFlowWindowTest : public MatchWindowTest {
 protected:
  void TearDown() override {
    net::NetworkController::SetHooks({});
    net::NetworkController::SetClock(nullptr);
    MatchWindowTest::TearDown();
  }

  // A match against the engine as the lobby starts it, the player white, its first
  // turn set up and the overlays in place.
  void StartLocalMatch() {
    const auto fixed = net::NetworkController::Clock::now();
    net::NetworkController::SetClock([fixed] { return fixed; });
    net::NetworkController::SetHooks(net::NetworkHooks::Of(std::make_shared<MatchHooks>()));
    platform::GameObject& network = runtime->CreateGameObject("Network");
    clientModel = &network.AddComponent<net::GameClientModel>();
    network.AddComponent<net::NetworkController>();
    runtime->KeepAcrossLoads(network);
    auto player = std::make_shared<model::Player>(model::Text("Tester"));
    player->_id = "P1";
    clientModel->UpdatePlayer(player);
    net::OuterGameOptions::VersusAI = true;
    net::OuterGameOptions::ShowPossibleMoves = true;
    net::OuterGameOptions::SelectedBoardName = "Forest";
    net::OuterGameOptions::SelectedSkinName = "Persian";
    clientModel->SetCachedRequestJoinTable(
        std::make_shared<model::RequestJoinTable>(model::Lobby::LobbyType::BOT, 1, 1), std::nullopt);
    ASSERT_TRUE(runtime->LoadScene("InnerGame").ok());
    Frame(1.0f / 30.0f);
    ChessAIModule* engine = ChessAIModule::Instance();
    ASSERT_NE(engine, nullptr);
    engine->HoldMinimumThinkTime = false;
    engine->ThinkingTime = 1;
    match = ChessMatch::Instance();
    board = ChessBoard::Instance();
    flow = InnerGame_Network::Instance();
    ASSERT_NE(flow, nullptr);
    ASSERT_TRUE(StepUntil(*runtime, [&] { return Settled(); }));
    for (int i = 0; i < 45; ++i) Frame(1.0f / 30.0f);  // the overlays' transitions
  }

  bool Settled() const {
    const MatchSession* session = MatchSession::Live();
    return flow->isTableSetup && !match->ChessPieceList.empty() && session != nullptr && session->Idle() &&
           !match->HasAnimatingPiece();
  }

  // How many of every fourth pixel in each direction plainly differ between two shots.
  static int ChangedSamples(const Screenshot& a, const Screenshot& b) {
    int changed = 0;
    for (int y = 0; y < b.height(); y += 4) {
      for (int x = 0; x < b.width(); x += 4) {
        const Screenshot::Pixel p = a.At(x, y), q = b.At(x, y);
        changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60 ? 1 : 0;
      }
    }
    return changed;
  }

  // The local match against the engine played on from a few pieces, white to move.
  void StartFromPieces(const std::vector<std::tuple<bool, model::Piece::PieceType, int, int>>& pieces) {
    const model::Ref<model::Match> local = clientModel->match();
    local->matchBoard = model::Board(8, std::vector<model::Ref<model::Piece>>(8));
    for (const auto& [white, type, x, y] : pieces) {
      auto piece = std::make_shared<model::Piece>(white, type, x, y);
      piece->pieceMovesMade = 1;
      local->SetPiece(piece);
    }
    local->initialMatchBoardJson = model::JsonUtil::ToJson(local->matchBoard);
    local->matchActions.emplace();
    GameLogic::UpdateAndGetMoves(*local, *(*local->matchPlayers)[local->matchWhiteSeat], nullptr);
    flow->StartRoutine(flow->Response_StartMatch(local));
    ASSERT_TRUE(StepUntil(*runtime, [&] { return Settled() && match->ChessPieceList.size() == pieces.size(); }));
    for (int i = 0; i < 10; ++i) Frame(1.0f / 30.0f);
  }

  // The check display's red paws: pixels plainly red where the shot before had none.
  static int RedPawsBetween(const Screenshot& before, const Screenshot& after) {
    int red = 0;
    for (int y = 0; y < after.height(); ++y) {
      for (int x = 0; x < after.width(); ++x) {
        const Screenshot::Pixel p = after.At(x, y), q = before.At(x, y);
        const bool now = p.r > 170 && p.g < 110 && p.b < 110;
        const bool was = q.r > 170 && q.g < 110 && q.b < 110;
        red += now && !was ? 1 : 0;
      }
    }
    return red;
  }

  // A click on the square's tile, beside a piece that may stand on it.
  void ClickSquare(Square square) {
    const Vector3 at = board->GridToWorldPosition(square);
    Click(DisplayOf(at + Vector3{at.x > 0 ? -0.42f : 0.42f, 0, 0}));
  }

  net::GameClientModel* clientModel = nullptr;
  InnerGame_Network* flow = nullptr;
};

// A game against the engine played with the mouse: a click on e2 marks its
// destinations, a click on e4 moves the pawn, the engine's answer is played on the
// board, and resigning shows the result screen over it.
TEST_F(MatchFlowWindowTest, AGameAgainstTheEngineByMouseClicks) {
  StartLocalMatch();
  ASSERT_EQ(match->ChessPieceList.size(), 32u);

  const Vector3 e3 = Centre({4, 2});
  const Vector3 e4 = Centre({4, 3});
  const Screenshot before = Shot("match_flow_before");
  ClickSquare({4, 1});
  for (int i = 0; i < 6; ++i) Frame(1.0f / 30.0f);
  ASSERT_EQ(PossibleDestinationManager::Instance()->ShownDestinations().size(), 2u);
  const Screenshot markers = Shot("match_flow_markers");
  for (const Vector3& square : {e3, e4}) {
    const Screenshot::Pixel was = At(before, square);
    const Screenshot::Pixel now = At(markers, square);
    // The selection's green over the sand and ginger squares.
    EXPECT_GT(now.g - now.r, was.g - was.r + 40) << int(now.r) << "," << int(now.g) << "," << int(now.b);
  }

  Click(DisplayOf(e4));
  auto answered = [&] {
    const auto& m = clientModel->match();
    return m && m->matchActions && m->matchActions->size() == 2 && Settled();
  };
  ASSERT_TRUE(StepUntil(*runtime, answered)) << "the engine did not answer";
  for (int i = 0; i < 20; ++i) Frame(1.0f / 30.0f);
  const Screenshot answer = Shot("match_flow_engine_answer");
  EXPECT_TRUE(PossibleDestinationManager::Instance()->ShownDestinations().empty());
  ExpectPawnDrawnOn({4, 3}, "match_flow_e4");
  // The engine's piece stands drawn where it went.
  const auto& last = clientModel->match()->matchActions->back()->responseMove;
  ASSERT_TRUE(last && last->to);
  const Square to{last->to->x, last->to->y};
  ChessPiece* moved = match->GetPieceByPosition(to);
  ASSERT_NE(moved, nullptr);
  EXPECT_FALSE(moved->Side);
  Vector3 top = board->GridToWorldPosition(to);
  top.y = 0.2f;
  const Screenshot::Pixel was = At(before, top), now = At(answer, top);
  EXPECT_GT(std::abs(now.r - was.r) + std::abs(now.g - was.g) + std::abs(now.b - was.b), 40);

  MatchFlow::Current()->ResignLocalMatch();
  toolkit::UIScreenManager::Get<GameEndScreen>()->ShowGameEnd(-1, {});
  for (int i = 0; i < 30; ++i) Frame(1.0f / 30.0f);
  const Screenshot result = Shot("match_flow_result");
  EXPECT_GT(ChangedSamples(answer, result), result.width() * result.height() / 16 / 5)
      << "the result card covers the board";
}


// A pawn reaching the last rank opens the chooser over the board; the chosen piece
// takes its place once the move has played.
TEST_F(MatchFlowWindowTest, ThePromotionChooserOverTheBoard) {
  StartLocalMatch();
  using Type = model::Piece::PieceType;
  StartFromPieces({{true, Type::KING, 4, 0}, {true, Type::PAWN, 0, 6}, {false, Type::KING, 7, 7}});
  const Screenshot before = Shot("match_flow_promotion_before");
  ClickSquare({0, 6});
  ClickSquare({0, 7});
  for (int i = 0; i < 20; ++i) Frame(1.0f / 30.0f);
  auto* chooser = toolkit::UIScreenManager::Get<PawnPromotion>();
  ASSERT_NE(chooser, nullptr);
  ASSERT_TRUE(chooser->gameObject().activeInHierarchy());
  const Screenshot shown = Shot("match_flow_promotion_chooser");
  EXPECT_GT(ChangedSamples(before, shown), shown.width() * shown.height() / 16 / 20)
      << "the chooser is drawn over the board";
  auto* queen = toolkit::ChildDict::FindChild<platform::Button>(chooser->gameObject(), "Btn Queen");
  ASSERT_NE(queen, nullptr);
  queen->onClick.Invoke();
  auto promoted = [&] {
    const ChessPiece* piece = match->GetPieceByPosition({0, 7});
    return piece != nullptr && piece->Type == ChessPieceTypes::QUEEN && Settled();
  };
  ASSERT_TRUE(StepUntil(*runtime, promoted));
  for (int i = 0; i < 20; ++i) Frame(1.0f / 30.0f);
  Shot("match_flow_promoted");
  EXPECT_FALSE(chooser->gameObject().activeInHierarchy());
}

// In check, a move that leaves the king attacked is refused where the player sees it:
// the checking rook and the king hop, and a burst of red paws fills the air over the
// king at the match camera.
TEST_F(MatchFlowWindowTest, ARefusedMoveInCheckShowsTheThreat) {
  StartLocalMatch();
  using Type = model::Piece::PieceType;
  StartFromPieces({{true, Type::KING, 4, 0}, {true, Type::PAWN, 0, 1}, {false, Type::ROOK, 4, 7},
                   {false, Type::KING, 7, 7}});
  ClickSquare({0, 1});
  for (int i = 0; i < 10; ++i) Frame(1.0f / 30.0f);
  const Screenshot before = Shot("match_check_refused_before");
  ClickSquare({0, 2});  // a3: the king stays in check
  ChessPiece* king = match->GetPieceByPosition({4, 0});
  ASSERT_NE(king, nullptr);
  EXPECT_GT(king->Model->transform().localPosition().y, 0.1f) << "the king does not hop";
  for (int i = 0; i < 8; ++i) Frame(1.0f / 30.0f);
  const Screenshot shown = Shot("match_check_refused");
  EXPECT_GT(RedPawsBetween(before, shown), 3000) << "the threat is not plainly shown";
  EXPECT_NE(match->GetPieceByPosition({0, 1}), nullptr) << "the refused pawn moved";
  EXPECT_EQ(clientModel->match()->matchActions->size(), 0u) << "the refused move was sent";
}

// A checking move shows the check as soon as the move's animation is over, not half
// a second later.
TEST_F(MatchFlowWindowTest, ACheckingMoveShowsTheCheckWhenItsAnimationEnds) {
  StartLocalMatch();
  using Type = model::Piece::PieceType;
  StartFromPieces({{true, Type::KING, 4, 0}, {true, Type::ROOK, 0, 1}, {false, Type::KING, 4, 7},
                   {false, Type::PAWN, 7, 6}});
  // The engine does not answer, so that its king cannot step out of the check first.
  match->ControlBothSides = true;
  ClickSquare({0, 1});
  for (int i = 0; i < 10; ++i) Frame(1.0f / 30.0f);
  const Screenshot before = Shot("match_check_move_before");
  ClickSquare({0, 7});  // Ra8+
  ASSERT_TRUE(StepUntil(*runtime, [&] { return match->HasAnimatingPiece(); }));
  ASSERT_TRUE(StepUntil(*runtime, [&] { return !match->HasAnimatingPiece(); }));
  for (int i = 0; i < 3; ++i) Frame(1.0f / 30.0f);
  const Screenshot shown = Shot("match_check_move_shown");
  // The burst has only begun, over the far king: smaller than over a near one.
  EXPECT_GT(RedPawsBetween(before, shown), 800) << "no check shown when the rook has arrived";
}

// The mating move is seen before the result: the card comes once the mover has
// arrived and the check has been shown, not while the piece is on its way.
TEST_F(MatchFlowWindowTest, TheResultComesAfterTheMatingMoveHasPlayed) {
  StartLocalMatch();
  using Type = model::Piece::PieceType;
  // Ra8 mates: the black king on h8 is walled in by its own pawns.
  StartFromPieces({{true, Type::KING, 4, 0}, {true, Type::ROOK, 0, 1}, {false, Type::KING, 7, 7},
                   {false, Type::PAWN, 6, 6}, {false, Type::PAWN, 7, 6}});
  auto* result = toolkit::UIScreenManager::Get<GameEndScreen>();
  ASSERT_NE(result, nullptr);
  ClickSquare({0, 1});
  for (int i = 0; i < 10; ++i) Frame(1.0f / 30.0f);
  ClickSquare({0, 7});
  bool arrived = false;
  auto shown = [&] { return result->gameObject().activeSelf(); };
  ASSERT_TRUE(StepUntil(*runtime, [&] {
    arrived = arrived || (match->GetPieceByPosition({0, 7}) != nullptr && !match->HasAnimatingPiece() &&
                          !shown());
    return shown();
  })) << "no result";
  EXPECT_TRUE(arrived) << "the result came while the rook was still on its way";
  EXPECT_EQ(result->shownState(), 1);
  for (int i = 0; i < 30; ++i) Frame(1.0f / 30.0f);
  Shot("match_mate_result");
}

}  // namespace
}  // namespace match
