// The game as a person meets it, in its window against the stand-in game server on
// loopback: the main menu with the guest's name, through the mode choice and the
// lobby into a match against the engine, a move by clicks on the board, giving up
// through the pause screen, the result, and back in the lobby; and without a
// server, the menu says so.
// Each step leaves a screenshot under <build>/screenshots/.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameDriver.h"
#include "ServerProcess.h"
#include "lobby/AIPlayerScreen.h"
#include "lobby/MainScreen.h"
#include "match/ChessBoard.h"
#include "match/ChessMatch.h"
#include "match/ChessPiece.h"
#include "match/MoveInterface.h"
#include "net/GameClientModel.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/ui/Label.h"
#include "toolkit/screens/UIScreen.h"
#include "toolkit/screens/UIScreenManager.h"
#include "toolkit/util/PointerInput.h"

namespace app {
namespace {

constexpr double kPatience = 30.0;  // seconds of real time a step may take on a loaded machine
constexpr double kTransition = 1.0;  // a screen's fade and scale are over
const platform::Color kInk{0.25f, 0.16f, 0.1f, 1.0f};  // the menu's dark text
const platform::Color kStatusInk{0.6f, 0.2f, 0.15f, 1.0f};
const platform::Color kMenuBackground{1.0f, 0.96f, 0.88f, 1.0f};

const match::Square kE2{4, 1};
const match::Square kE4{4, 3};

match::ChessPiece* PieceOn(match::Square square) {
  const match::ChessMatch* chess = match::ChessMatch::Instance();
  return chess != nullptr ? chess->GetPieceByPosition(square) : nullptr;
}

match::ChessPiece* SelectedPiece() {
  const match::MoveInterface* input = match::MoveInterface::Instance();
  return input != nullptr ? input->CurrentlySelectedPiece.get() : nullptr;
}

platform::Vector3 TileCentre(match::Square square) {
  const match::ChessBoard* board = match::ChessBoard::Instance();
  return board != nullptr ? board->GridToWorldPosition(square) : platform::Vector3{};
}

// What the match camera clears to, where nothing is drawn.
platform::Color SkyColour(platform::Runtime& runtime) {
  const platform::GameObject* object = runtime.Find("Main Camera");
  const auto* camera = object != nullptr ? object->GetComponent<platform::Camera>() : nullptr;
  return camera != nullptr ? camera->clearColor : platform::Color{};
}

// A square of window pixels around a point.
platform::Rect Around(platform::Vector2 centre, float half = 12.0f) {
  return {centre.x - half, centre.y - half, 2 * half, 2 * half};
}

bool Active(platform::Runtime& runtime, const std::string& path) {
  const platform::GameObject* object = runtime.Find(path);
  return object != nullptr && object->activeInHierarchy();
}

bool Showing(const std::string& screen) {
  const toolkit::UIScreen* current = toolkit::UIScreenManager::CurrentScreen();
  return current != nullptr && current->gameObject().name() == screen;
}

// The session options are statics of the process: ctest runs each test in its own.
class GameWalkthroughTest : public ::testing::Test {
 protected:
  // Clicks `path` and waits until `screen` is on top, its transition over.
  void ClickInto(const std::string& path, const std::string& screen) {
    ASSERT_TRUE(game.Click(path)) << path << " is not drawn";
    ASSERT_TRUE(game.RunUntil([&] { return Showing(screen); }, kPatience)) << screen << " did not open";
    game.RunFor(kTransition);
  }
  // The stand-in server on loopback, its SQLite file in the test's temporary folder.
  std::unique_ptr<e2e::ServerProcess> StartServer(const std::string& args = "") {
    std::filesystem::create_directories(game.home() / "server");
    return std::make_unique<e2e::ServerProcess>(game.home() / "server", 0, args);
  }
  // Waits for the main menu's status line to say `text`, and checks it is drawn.
  void ExpectStatusLine(const std::string& text, const std::string& shot) {
    const std::string path = "Canvas/MainScreen/Connection Status";
    ASSERT_TRUE(game.RunUntil([&] { return LabelText(game.runtime(), path) == text; }, kPatience))
        << "the status line says \"" << LabelText(game.runtime(), path) << "\"";
    game.RunFor(kTransition);
    const platform::Screenshot menu = game.Shot(shot);
    const auto line = game.DrawnRect(path);
    ASSERT_TRUE(line);
    EXPECT_GT(CountNear(menu, *line, kStatusInk), 30) << "the line is not drawn";
  }
  GameDriver game;
};

TEST_F(GameWalkthroughTest, FromTheMainMenuThroughAMatchAgainstTheEngineAndBack) {
  const auto server = StartServer();
  ASSERT_EQ(server->StartError(), "");
  ASSERT_TRUE(game.Start(server->Url()));
  platform::Runtime& runtime = game.runtime();

  // Before the login no name shows.
  game.RunFor(kTransition);
  const platform::Screenshot before = game.Shot("app_main_menu_before_login");
  const auto nameRect = game.DrawnRect("Canvas/MainScreen/Username");
  ASSERT_TRUE(nameRect);

  auto loggedIn = [&] {
    net::GameClientModel* model = net::GameClientModel::Instance();
    return model != nullptr && model->player() && model->player()->playerBaseName &&
           LabelText(runtime, "Canvas/MainScreen/Username") == *model->player()->playerBaseName;
  };
  ASSERT_TRUE(game.RunUntil(loggedIn, kPatience)) << "no guest login shown";
  ASSERT_TRUE(game.CloseNewPlayerWelcome(kPatience)) << "the new player's calendar and promotion did not close";
  const std::string name = LabelText(runtime, "Canvas/MainScreen/Username");
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(LabelText(runtime, "Canvas/MainScreen/Connection Status"), "");
  const platform::Screenshot menu = game.Shot("app_main_menu");
  EXPECT_GT(CountNear(menu, *nameRect, kInk), 30) << "the name is not drawn";
  EXPECT_GT(CountChanged(before, menu, *nameRect), 30) << "the drawn name did not change to " << name;

  ClickInto("Canvas/BottomBar/BottomBarMenu/PlayButton", "ModeSelectionScreen");
  const platform::Screenshot modes = game.Shot("app_mode_selection");
  const auto aiButton = game.DrawnRect("Canvas/ModeSelectionScreen/AIBUTTON/Text");
  ASSERT_TRUE(aiButton);
  EXPECT_GT(CountNear(modes, *aiButton, kInk), 30) << "the engine's button has no text";

  ClickInto("Canvas/ModeSelectionScreen/AIBUTTON", "AIPlayerScreen");
  EXPECT_EQ(LabelText(runtime, "Canvas/AIPlayerScreen/Title"), "AI LOBBY");
  const platform::Screenshot lobby = game.Shot("app_ai_lobby");
  const auto title = game.DrawnRect("Canvas/AIPlayerScreen/Title");
  ASSERT_TRUE(title);
  EXPECT_GT(CountNear(lobby, *title, kInk), 30) << "the lobby's title is not drawn";
  // Before any choice the lobby shows the default set's and board's generated pictures:
  // the Persian set's dark half, the Forest board's dark (ginger) squares.
  struct Picture {
    const char* path;
    platform::Color colour;
  } pictures[] = {
      {"Canvas/AIPlayerScreen/SelectSkinBtn/Selected Skin Image", {0.36f, 0.22f, 0.14f, 1.0f}},
      {"Canvas/AIPlayerScreen/Select Board Btn", {184 / 255.0f, 102 / 255.0f, 46 / 255.0f, 1.0f}},
      {"Canvas/AIPlayerScreen/ChessBoardPreview", {184 / 255.0f, 102 / 255.0f, 46 / 255.0f, 1.0f}},
  };
  for (const Picture& picture : pictures) {
    const auto drawn = game.DrawnRect(picture.path);
    ASSERT_TRUE(drawn) << picture.path;
    EXPECT_GT(CountNear(lobby, *drawn, picture.colour), 500) << picture.path << " shows no picture";
  }

  ASSERT_TRUE(game.Click("Canvas/AIPlayerScreen/Btn Start Game"));
  ASSERT_TRUE(game.RunUntil([&] { return runtime.GetSceneByName("InnerGame") != nullptr; }, kPatience))
      << "the match scene did not load";
  EXPECT_EQ(runtime.GetSceneByName("AllScreens"), nullptr);

  // The local match: the board set up for white, the overlay up, white to move.
  auto myTurn = [&] {
    const match::ChessMatch* chess = match::ChessMatch::Instance();
    const match::ChessPiece* pawn = PieceOn(kE2);
    return chess != nullptr && chess->ChessPieceList.size() == 32 && chess->CurrentTurnPlayer &&
           chess->MyPlayerIdentity && pawn != nullptr && !pawn->MoveList.empty() &&
           Showing("PlayerVersusOverlayScreen");
  };
  ASSERT_TRUE(game.RunUntil(myTurn, kPatience)) << "the match against the engine did not start";
  game.RunFor(kTransition);  // the loading bar fades out
  const platform::Screenshot board = game.Shot("app_match_board");
  // The middle band, where the board stands (the player panels above and below it
  // are drawn in a colour close to the menu's).
  const platform::Rect band{0, static_cast<float>(board.height()) * 0.3f, static_cast<float>(board.width()),
                            static_cast<float>(board.height()) * 0.4f};
  EXPECT_EQ(CountNear(board, band, kMenuBackground, 0.02f), 0) << "the menu is still drawn";
  const platform::Color sky = SkyColour(runtime);
  for (match::Square square : {kE2, kE4, match::Square{4, 7}}) {
    const auto pixel = game.WindowPixelOf(TileCentre(square));
    ASSERT_TRUE(pixel);
    EXPECT_FALSE(board.Near(static_cast<int>(pixel->x), static_cast<int>(pixel->y), sky, 0.03f))
        << "nothing drawn on square " << square.x << "," << square.y;
  }

  // e2-e4 by two clicks on the board: the pawn, then its destination.
  ASSERT_TRUE(game.ClickWorld(TileCentre(kE2)));
  ASSERT_TRUE(game.RunUntil([&] { return SelectedPiece() != nullptr && SelectedPiece() == PieceOn(kE2); }, kPatience))
      << "the pawn on e2 was not selected";
  game.RunFor(0.5);  // it rises, the markers fade in
  const platform::Screenshot selected = game.Shot("app_match_pawn_selected");
  const auto e4 = game.WindowPixelOf(TileCentre(kE4));
  ASSERT_TRUE(e4);
  EXPECT_GT(CountChanged(board, selected, Around(*e4)), 20) << "no destination marker drawn on e4";
  const match::ChessPiece* pawn = PieceOn(kE2);
  ASSERT_TRUE(game.ClickWorld(TileCentre(kE4)));
  ASSERT_TRUE(game.RunUntil([&] { return PieceOn(kE4) == pawn && PieceOn(kE2) == nullptr; }, kPatience))
      << "the pawn did not move";
  game.RunFor(2.0);  // the move's animation
  const platform::Screenshot moved = game.Shot("app_match_moved");
  EXPECT_GT(CountChanged(selected, moved, Around(*e4)), 20) << "nothing new drawn on e4";

  // Giving up through the pause screen shows the defeat.
  ASSERT_NO_FATAL_FAILURE(ClickInto("ScreensCanvas/PlayerVersusOverlayScreen/Btn Pause", "GamePausedScreen"));
  game.Shot("app_match_paused");
  ASSERT_NO_FATAL_FAILURE(ClickInto("ScreensCanvas/GamePausedScreen/Panel/LeaveGameButton", "GameTextPrompt"));
  game.Shot("app_match_resign_prompt");
  const std::string defeatPath = "ScreensCanvas/GameEndScreen/Defeat Screen Container";
  ASSERT_TRUE(game.Click("ScreensCanvas/GameTextPrompt/Panel/YesButton"));
  ASSERT_TRUE(game.RunUntil([&] { return Active(runtime, defeatPath); }, kPatience)) << "no defeat shown";
  game.RunFor(kTransition);
  const platform::Screenshot result = game.Shot("app_match_result");
  EXPECT_FALSE(Active(runtime, "ScreensCanvas/GameEndScreen/Victory Screen Container"));
  const auto defeat = game.DrawnRect(defeatPath + "/Defeat");
  ASSERT_TRUE(defeat);
  EXPECT_GT(CountChanged(moved, result, *defeat), static_cast<int>(defeat->width * defeat->height / 4))
      << "the defeat is not drawn";

  // Back to the menus: the lobby opens again over the mode choice.
  ASSERT_TRUE(game.Click("ScreensCanvas/GameEndScreen/Back2MainMenuButton"));
  ASSERT_TRUE(game.RunUntil([&] { return runtime.GetSceneByName("AllScreens") != nullptr && Showing("AIPlayerScreen"); },
                            kPatience))
      << "not back in the lobby";
  ASSERT_TRUE(game.CloseNewPlayerWelcome(kPatience, "AIPlayerScreen")) << "the calendar opens again until its claim";
  game.RunFor(kTransition);
  EXPECT_EQ(runtime.GetSceneByName("InnerGame"), nullptr);
  const platform::Screenshot back = game.Shot("app_back_in_lobby");
  const auto backTitle = game.DrawnRect("Canvas/AIPlayerScreen/Title");
  ASSERT_TRUE(backTitle);
  EXPECT_EQ(LabelText(runtime, "Canvas/AIPlayerScreen/Title"), "AI LOBBY");
  EXPECT_GT(CountNear(back, *backTitle, kInk), 30) << "the lobby's title is not drawn";
  ASSERT_TRUE(game.Click("Canvas/AIPlayerScreen/Btn Back"));
  EXPECT_TRUE(game.RunUntil([&] { return Showing("ModeSelectionScreen"); }, kPatience)) << "the mode choice is not below";
}

TEST_F(GameWalkthroughTest, WithoutAReachableServerTheMenuSaysSoAndRefusesAMatchAgainstAPlayer) {
  // Nothing listens on port 1 of the loopback: every connection is refused.
  ASSERT_TRUE(game.Start("ws://127.0.0.1:1"));
  ASSERT_NO_FATAL_FAILURE(ExpectStatusLine(lobby::MainScreen::kUnreachable, "app_main_menu_unreachable"));

  // The menus stay usable; a match against a player needs a login and says so.
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/BottomBar/BottomBarMenu/PlayButton", "ModeSelectionScreen"));
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/ModeSelectionScreen/VERSUS BUTTON", "AIPlayerScreen"));
  EXPECT_EQ(LabelText(game.runtime(), "Canvas/AIPlayerScreen/Title"), "PLAYER LOBBY");
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/AIPlayerScreen/Btn Start Game", "GenericPopupScreen"));
  EXPECT_EQ(LabelText(game.runtime(), "Canvas/GenericPopupScreen/Panel/Generic Text"),
            lobby::AIPlayerScreen::kNotLoggedIn);
  const platform::Screenshot refused = game.Shot("app_player_lobby_refused_offline");
  const auto text = game.DrawnRect("Canvas/GenericPopupScreen/Panel/Generic Text");
  ASSERT_TRUE(text);
  EXPECT_GT(CountNear(refused, *text, kInk), 30) << "the message is not drawn";
  EXPECT_EQ(game.runtime().GetSceneByName("InnerGame"), nullptr);
  ASSERT_NO_FATAL_FAILURE(
      ClickInto("Canvas/GenericPopupScreen/Panel/Button Container/OkButton", "AIPlayerScreen"));
}

TEST_F(GameWalkthroughTest, AServerUnderMaintenanceIsSaidOnTheMainMenu) {
  const auto server = StartServer("--maintenance");
  ASSERT_EQ(server->StartError(), "");
  ASSERT_TRUE(game.Start(server->Url()));
  ASSERT_NO_FATAL_FAILURE(ExpectStatusLine(lobby::MainScreen::kMaintenance, "app_main_menu_maintenance"));
  EXPECT_EQ(net::GameClientModel::Instance()->player(), nullptr);
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/BottomBar/BottomBarMenu/PlayButton", "ModeSelectionScreen"));
}

TEST_F(GameWalkthroughTest, ThePromotionShowsItsPictureOverTheMenuAndCloses) {
  ASSERT_TRUE(game.Start(""));
  game.RunFor(kTransition);
  toolkit::UIScreenManager::PushScreen("PromoPopUp");
  ASSERT_TRUE(game.RunUntil([] { return Showing("PromoPopUp"); }, kPatience));
  game.RunFor(kTransition);
  const platform::Screenshot promo = game.Shot("app_promotion");
  const auto picture = game.DrawnRect("Canvas/PromoPopUp/PromoImage");
  ASSERT_TRUE(picture);
  // The generated picture's board: its dark squares, which a plain tint would not have.
  EXPECT_GT(CountNear(promo, *picture, {115 / 255.0f, 71 / 255.0f, 41 / 255.0f, 1.0f}, 0.05f), 2000);
  const auto caption = game.DrawnRect("Canvas/PromoPopUp/PromoImage/Text");
  ASSERT_TRUE(caption);
  EXPECT_GT(CountNear(promo, *caption, {1.0f, 0.96f, 0.88f, 1.0f}, 0.1f), 100) << "the caption is not drawn";
  ClickInto("Canvas/PromoPopUp/Btn Close", "MainScreen");
}

TEST_F(GameWalkthroughTest, TheWindowsPointerIsWhatToolkitCodePolls) {
  ASSERT_TRUE(game.Start(""));
  game.RunFor(kTransition);
  const auto logo = game.DrawnRect("Canvas/MainScreen/Logo");
  ASSERT_TRUE(logo);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = static_cast<Sint32>(logo->center().x);
  press.button.y = static_cast<Sint32>(logo->center().y);
  SDL_PushEvent(&press);
  game.Frame();
  const toolkit::PointerInput::State held = toolkit::PointerInput::Read();
  EXPECT_TRUE(held.pressedThisFrame);
  EXPECT_TRUE(held.held);
  // In display units, y up: the logo stands in the top half of the 1080 x 1920 layout.
  EXPECT_NEAR(held.position.x, 540.0f, 4.0f);
  EXPECT_GT(held.position.y, 960.0f);
  SDL_Event release = press;
  release.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&release);
  game.Frame();
  EXPECT_FALSE(toolkit::PointerInput::Read().held);
}

}  // namespace
}  // namespace app
