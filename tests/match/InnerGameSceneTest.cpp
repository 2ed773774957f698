// The match scene as the game loads it, with the generated board scenes and piece sets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "GameContent.h"
#include "match/ChessAIModule.h"
#include "match/ChessBoard.h"
#include "match/ChessMatch.h"
#include "match/ChessPiece.h"
#include "match/MatchComponents.h"
#include "platform/content/ContentSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaComponents.h"
#include "platform/media/NullAudioDevice.h"
#include "platform/render/MeshCache.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Scene3DComponents.h"
#include "platform/render/WorldPointer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiComponents.h"
#include "tests/platform/content/ContentTestSupport.h"
#include "toolkit/ToolkitComponents.h"
#include "toolkit/content/ModManager.h"
#include "toolkit/media/AudioSystem.h"
#include "toolkit/util/CameraControl.h"

namespace match {
namespace {

using platform::testing::StepUntil;

// Loads the match scene into a runtime that the tests step by hand, and checks the board, the
// pieces, taps, sounds, the loading bar and the engine bridge through their state. The constructor
// prepares the runtime, waits for the default mod, loads "InnerGame" and then fetches the match
// and board singletons. A test usually calls Load for the board and the two sets, then
// SetUpFromRecord for the pieces, and steps a frame before looking. Nothing moves between steps,
// so a test decides how much game time passes.
class InnerGameSceneTest : public ::testing::Test {
 protected:
  InnerGameSceneTest() {
    PrepareMatchScene(runtime_);
    EXPECT_TRUE(StepUntil(runtime_, [] { return toolkit::ModManager::DefaultSettled(); }));
    EXPECT_TRUE(runtime_.LoadScene("InnerGame").ok());
    // One frame builds the scene and the next runs its start hooks, so the pointers below are
    // fetched after both.
    runtime_.Step(0.02f);
    runtime_.Step(0.02f);
    match_ = ChessMatch::Instance();
    board_ = ChessBoard::Instance();
  }

  // Runs the table set-up and waits for it; false when it did not finish.
  bool Load(const std::string& board, const std::string& first, const std::string& second) {
    // Two conditions, because a routine can end without a finished table: it must have stopped in
    // time and the match must report the table set up. After a timeout the second is not asked.
    const auto id = match_->StartRoutine(match_->ChessPieceSets_Load(board, first, second));
    return StepUntil(runtime_, [&] { return !match_->IsRoutineRunning(id); }) && match_->TableSetUp();
  }

  // Static, so that content_'s initializer can call it while the fixture is still being
  // constructed.
  static platform::ContentSystem::Options Options() {
    platform::ContentSystem::Options options;
    options.builtinFolder = SourceContent();
    return options;
  }

  // Must stay above content_, which is constructed with it and is therefore destroyed first.
  platform::Runtime runtime_{platform::Runtime::Options{SourceContent() / "scenes"}};
  platform::ContentSystem content_{runtime_, Options()};
  ChessMatch* match_ = nullptr;
  ChessBoard* board_ = nullptr;
};

TEST_F(InnerGameSceneTest, TheBoardSceneAndTheSetsLoadAndTheOpeningStandsOnTheBoard) {
  ASSERT_NE(match_, nullptr);
  ASSERT_NE(board_, nullptr);
  EXPECT_EQ(board_->GridSize.x, 1.0f);
  // The board is asked for in lower case, yet the scene is looked up as "Forest": the spelling is
  // adjusted on the way.
  ASSERT_TRUE(Load("forest", "Siamese", "Persian"));
  EXPECT_NE(runtime_.GetSceneByName("Forest"), nullptr);
  ASSERT_NE(match_->ChessPieceSets[0], nullptr);
  ASSERT_NE(match_->ChessPieceSets[1], nullptr);
  EXPECT_NE(match_->ChessPieceSets[0], match_->ChessPieceSets[1]);
  EXPECT_NE(runtime_.Find("Main Camera")->GetComponent<toolkit::CameraControl>(), nullptr);

  board_->SetBoardDirectionFacing(true);
  match_->SetUpFromRecord(OpeningRecord());
  runtime_.Step(0.02f);
  EXPECT_EQ(match_->ChessPieceList.size(), 32u);
  // An exact match: the text stops after the en passant field, with a trailing space and no move
  // counters.
  EXPECT_EQ(board_->GetBoardFen(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - ");
  // Squares are zero-based, file first: {4, 1} is e2.
  ChessPiece* pawn = match_->GetPieceByPosition({4, 1});
  ASSERT_NE(pawn, nullptr);
  EXPECT_EQ(pawn->gameObject().name(), "PAWN");
  // Turning takes (4, 1) to (7 - 4, 7 - 1) = (3, 6). With tiles 1 wide and the board centred on
  // the origin, that gives 3 - 3.5 = -0.5 and 6 - 3.5 = 2.5.
  EXPECT_EQ(pawn->transform().position(), (platform::Vector3{-0.5f, 0, 2.5f}));  // turned: tile (3, 6), on the camera's side
  ASSERT_NE(pawn->Model.get(), nullptr);
  EXPECT_NE(pawn->Model->GetComponentInChildren<platform::MeshRenderer>(), nullptr);
}

// A press and release on e2's tile, as the pointer sends them into the 3D scene;
// the pawn standing on it lets the tap through.
TEST_F(InnerGameSceneTest, ATapOnATileReachesTheBoardWithItsSquare) {
  ASSERT_TRUE(Load("Forest", "Persian", "Persian"));
  match_->SetUpFromRecord(OpeningRecord());
  std::vector<Square> taps;
  board_->TileTapped = [&](int x, int y) { taps.push_back({x, y}); };
  // The same square is tapped from both sides; its place on screen changes with the facing, but
  // the board must report {4, 1} each time.
  for (bool whiteAtBottom : {false, true}) {
    board_->SetBoardDirectionFacing(whiteAtBottom);
    platform::Camera* camera = toolkit::CameraControl::Camera();
    ASSERT_NE(camera, nullptr);
    const platform::Vector3 screen = toolkit::CameraControl::WorldToScreen(board_->GridToWorldPosition({4, 1}));
    const platform::Rect canvas = platform::EventSystem::Of(runtime_).canvas();
    // Scales camera pixels to the event system's canvas. With a camera 1000 pixels wide and a
    // canvas 500 wide starting at 0, screen.x = 400 becomes 200.
    const platform::Vector2 point{canvas.x + screen.x / static_cast<float>(camera->pixelWidth()) * canvas.width,
                                  canvas.y + screen.y / static_cast<float>(camera->pixelHeight()) * canvas.height};
    platform::WorldPointer pointer(runtime_);
    platform::PointerEventData down;
    down.type = platform::PointerEventType::PointerDown;
    down.position = point;
    // Copied from the press, so the release lands on the same point and the pair counts as a tap.
    platform::PointerEventData up = down;
    up.type = platform::PointerEventType::PointerUp;
    EXPECT_TRUE(pointer.Handle(down));
    EXPECT_TRUE(pointer.Handle(up));
  }
  EXPECT_EQ(taps, (std::vector<Square>{{4, 1}, {4, 1}}));
}

// The move sounds go to the "SFX" channel of the sound service.
TEST_F(InnerGameSceneTest, MovesAndCapturesSound) {
  auto device = std::make_shared<platform::NullAudioDevice>();
  // The installed device is shared by the whole process, so the previous one is kept and put back
  // at the end.
  auto previous = platform::AudioDevice::Install(device);
  platform::GameObject& service = runtime_.CreateGameObject("AudioSystem");
  // The channel is a child of the service object and exists before the AudioSystem is added and
  // initialised.
  runtime_.CreateGameObject("SFX", &service.transform()).AddComponent<platform::AudioSource>();
  auto& audio = service.AddComponent<toolkit::AudioSystem>();
  audio.EnsureInitialized(toolkit::ComponentEx::kStageCount);
  ASSERT_TRUE(StepUntil(runtime_, [&] { return audio.AddressableLoadHandle.isDone(); }));
  runtime_.Step(0.0f);
  ASSERT_TRUE(Load("Forest", "Persian", "Persian"));
  match_->SetUpFromRecord(OpeningRecord());
  runtime_.Step(0.02f);
  // Reads the device's whole history each time, so later expectations repeat the earlier clips.
  auto played = [&] {
    std::vector<std::string> names;
    for (const auto& p : device->played()) names.push_back(p.clip);
    return names;
  };
  // Plays a move directly on the match, with no turn taking, which is why white can move four
  // times running. The piece is looked up on its current square, so each call builds on the last.
  // 60 frames of 1/30 s give the animation 2 seconds.
  auto play = [&](Square from, Square to, MoveType type, ChessPiece* target) {
    Move m;
    m.Type = type;
    m.TargetPosition = to;
    match_->ExecuteMove(match_->GetPieceByPosition(from), m, target);
    for (int i = 0; i < 60; ++i) runtime_.Step(1.0f / 30.0f);
  };
  play({6, 0}, {5, 2}, MoveType::Normal, nullptr);  // Nf3: a jump
  EXPECT_EQ(played(), (std::vector<std::string>{"ChessMove_JumpSlap"}));
  play({4, 1}, {4, 3}, MoveType::Normal, nullptr);  // e4: a slide
  play({5, 2}, {4, 4}, MoveType::Normal, nullptr);  // Ne5
  // The target is looked up before play runs, while the black pawn still stands on d7. A capture
  // adds "CatFight" to the jump, so four moves leave five clips.
  play({4, 4}, {3, 6}, MoveType::Eat, match_->GetPieceByPosition({3, 6}));  // Nxd7
  EXPECT_EQ(played(), (std::vector<std::string>{"ChessMove_JumpSlap", "ChessMove_SlideWhoosh", "ChessMove_JumpSlap",
                                                "ChessMove_JumpSlap", "CatFight"}));
  platform::AudioDevice::Install(previous);
}

// The loading bar shows while the table is set up, full at the end, and fades out on request.
TEST_F(InnerGameSceneTest, TheLoadingBarShowsTheLoadAndFadesOut) {
  toolkit::ProgressBar* bar = match_->ProgressBar.get();
  ASSERT_NE(bar, nullptr);
  platform::GameObject& object = bar->gameObject();
  // Switched off first, so that the load itself has to bring the bar back. No frame is stepped
  // before the check, so this must happen within StartRoutine.
  object.SetActive(false);
  std::vector<float> seen;
  const auto id = match_->StartRoutine(match_->ChessPieceSets_Load("Crimson", "Persian", "Siamese"));
  EXPECT_TRUE(object.activeSelf());
  EXPECT_EQ(object.GetComponent<platform::CanvasGroup>()->alpha(), 1.0f);
  ASSERT_TRUE(StepUntil(runtime_, [&] {
    // The waiting condition doubles as a sampler, recording the progress each time it is polled.
    seen.push_back(bar->Progress());
    return !match_->IsRoutineRunning(id);
  }));
  ASSERT_TRUE(match_->TableSetUp());
  EXPECT_EQ(seen.front(), 0.0f);  // empty while the board scene loads
  EXPECT_EQ(bar->Progress(), 1.0f);
  const platform::Image* fill = runtime_.Find("Match Loading/Bar/Fill")->GetComponent<platform::Image>();
  EXPECT_EQ(fill->fillAmount(), 1.0f);

  match_->FadeOutProgressBar();
  // 15 frames are 0.5 s, when the fade must be part way; 20 more make about 1.17 s, by which time
  // the bar must be switched off.
  for (int i = 0; i < 15; ++i) runtime_.Step(1.0f / 30.0f);
  const float half = object.GetComponent<platform::CanvasGroup>()->alpha();
  EXPECT_GT(half, 0.0f);
  EXPECT_LT(half, 1.0f);
  EXPECT_TRUE(object.activeSelf());
  for (int i = 0; i < 20; ++i) runtime_.Step(1.0f / 30.0f);
  EXPECT_FALSE(object.activeSelf());
}

TEST_F(InnerGameSceneTest, UnknownBoardsAndSetsFallBack) {
  std::vector<std::string> errors;
  auto previous = platform::Log::SetSink([&](const platform::LogLine& line) {
    if (line.level == platform::LogLevel::Error) errors.push_back(line.text);
  });
  const bool loaded = Load("nowhere", "NoSuchSet", "Persian");
  // Put back before the ASSERT, which may leave the test while the sink still refers to the local
  // errors.
  platform::Log::SetSink(previous);
  ASSERT_TRUE(loaded);
  EXPECT_NE(runtime_.GetSceneByName("Forest"), nullptr);
  EXPECT_EQ(runtime_.GetSceneByName("Nowhere"), nullptr);
  // Both colours dress from the one fallback set.
  ASSERT_NE(match_->ChessPieceSets[0], nullptr);
  // Compares pointers: the same set object serves both colours, whereas two different sets give
  // two objects.
  EXPECT_EQ(match_->ChessPieceSets[0], match_->ChessPieceSets[1]);
  EXPECT_FALSE(errors.empty());
}

TEST_F(InnerGameSceneTest, ABadRecordIsSetUpFromWhatIsValid) {
  // The board is indexed [x][y], so [0][0] is a1 and [4][7] is e8. Editing pieceX alone makes a
  // piece disagree with the slot it is stored in.
  model::Board board = OpeningRecord();
  board[0][0]->pieceX = 9;                                                // off the board
  board[1][0]->pieceX = 2;                                                // onto c1's square
  board[4][7].reset();                                                    // no black king
  board[5][5] = std::make_shared<model::Piece>();                         // no type at all
  board[5][5]->pieceX = 5;
  board[5][5]->pieceY = 5;
  std::vector<std::string> errors;
  auto previous = platform::Log::SetSink([&](const platform::LogLine& line) {
    if (line.level == platform::LogLevel::Error) errors.push_back(line.text);
  });
  match_->SetUpFromRecord(board);
  platform::Log::SetSink(previous);
  runtime_.Step(0.02f);
  // 32 less the a1 rook, the c1 bishop and the black king is 29; the piece without a type is not
  // added. Each of the four defects logs one error.
  EXPECT_EQ(match_->ChessPieceList.size(), 29u);
  EXPECT_EQ(errors.size(), 4u);
  // b1's slot comes before c1's, so the knight takes the square and the bishop is dropped.
  EXPECT_EQ(match_->GetPieceByPosition({2, 0})->Type, ChessPieceTypes::KNIGHT);  // the first on the square stays
  // Castling is down to K: white has lost the a1 rook, and black has no king.
  EXPECT_EQ(board_->GetBoardFen(), "rnbq1bnr/pppppppp/8/8/8/8/PPPPPPPP/2NQKBNR w K - ");
}

// The engine bridge stands in the scene with the engine's own think times; the match
// flow prepares it when the scene starts.
TEST_F(InnerGameSceneTest, TheEngineBridgeStandsInTheScene) {
  ChessAIModule* bridge = ChessAIModule::Instance();
  ASSERT_NE(bridge, nullptr);
  // Compares addresses, so the instance must be the component on the scene's own object.
  EXPECT_EQ(&bridge->gameObject(), runtime_.Find("ChessAIModule"));
  EXPECT_TRUE(bridge->AI_Active);
  // The fixture sets none of these values, so a change to the engine's defaults has to be matched
  // here.
  EXPECT_EQ(bridge->WarmUpThinkingTime, 3);
  EXPECT_EQ(bridge->ThinkingTime, 2);
  EXPECT_TRUE(bridge->HoldMinimumThinkTime);
}

}  // namespace
}  // namespace match
