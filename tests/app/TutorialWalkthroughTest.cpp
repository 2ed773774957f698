// The lessons in the game's window against the stand-in server on loopback: the hub
// with the basics open and the reward locked, the pieces menu with two lessons open, a
// lesson's video playing (its frames change), and the reward page with the reward
// received. Each step leaves a screenshot under <build>/screenshots/.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameDriver.h"
#include "ServerProcess.h"
#include "lobby/tutorial/TutorialMainPage.h"
#include "net/GameClientModel.h"
#include "platform/device/DeviceServices.h"
#include "platform/media/VideoPlayer.h"
#include "toolkit/media/VideoSystem.h"
#include "toolkit/screens/UIScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace app {
namespace {

// Walks a new guest through the lesson pages in one running game, where progress comes partly from
// flags written to the device's key-value store and partly from opening a lesson. After each
// change the page is entered anew and photographed, and its tiles are judged open or locked by the
// share of their own or their veiled colour. The order matters: each part relies on the lessons
// opened before it, and the reward page comes last because its tile must be open to be entered.
constexpr double kPatience = 30.0;   // seconds of real time a step may take on a loaded machine
constexpr double kTransition = 1.0;  // a screen's fade and scale are over
const platform::Color kOrange{0.95f, 0.58f, 0.25f, 1.0f};
const platform::Color kGreen{0.36f, 0.62f, 0.33f, 1.0f};
const platform::Color kPlum{0.62f, 0.25f, 0.42f, 1.0f};
const platform::Color kInk{0.25f, 0.16f, 0.1f, 1.0f};

// A tile's colour under the lock's veil (0.88 of a near-black).
platform::Color Veiled(platform::Color c) {
  // A plain alpha blend, 12 percent tile and 88 percent veil. For kOrange it gives about (0.20,
  // 0.13, 0.07), far enough from (0.95, 0.58, 0.25) that no pixel counts as both.
  const float a = 0.88f;
  return {c.r * (1 - a) + 0.1f * a, c.g * (1 - a) + 0.07f * a, c.b * (1 - a) + 0.05f * a, 1.0f};
}

bool Showing(const std::string& screen) {
  const toolkit::UIScreen* current = toolkit::UIScreenManager::CurrentScreen();
  return current != nullptr && current->gameObject().name() == screen;
}

class TutorialWalkthroughTest : public ::testing::Test {
 protected:
  void ClickInto(const std::string& path, const std::string& screen) {
    ASSERT_TRUE(game.Click(path)) << path << " is not drawn";
    ASSERT_TRUE(game.RunUntil([&] { return Showing(screen); }, kPatience)) << screen << " did not open";
    game.RunFor(kTransition);
  }
  // Stands in for finishing a lesson by writing its flag directly. It is called before the page
  // that shows the effect is entered.
  void Flag(const std::string& key) {
    platform::DeviceServices::Current()->keyValueStore().SetString(key, "unlocked");
  }
  // Most of the tile in its own colour (open) or in its veiled colour (locked).
  void ExpectTile(const platform::Screenshot& shot, const std::string& path, platform::Color colour, bool open) {
    const auto rect = game.DrawnRect(path);
    ASSERT_TRUE(rect) << path << " is not drawn";
    const int area = static_cast<int>(rect->width * rect->height);
    // Both colours are counted in either case, so a tile that is only partly veiled fails. For a
    // 200 by 100 tile, more than 10000 pixels must have the expected colour and none the other;
    // the rest is left for text, pictures and edges.
    const int plain = CountNear(shot, *rect, colour, 0.06f);
    const int veiled = CountNear(shot, *rect, Veiled(colour), 0.06f);
    if (open) {
      EXPECT_GT(plain, area / 2) << path << " is not shown open";
      EXPECT_EQ(veiled, 0) << path;
    } else {
      EXPECT_GT(veiled, area / 2) << path << " is not shown locked";
      EXPECT_EQ(plain, 0) << path;
    }
  }

  GameDriver game;
};

TEST_F(TutorialWalkthroughTest, TheLessonsOpenOneAfterAnotherAndTheVideoPlays) {
  std::filesystem::create_directories(game.home() / "server");
  e2e::ServerProcess server(game.home() / "server");
  ASSERT_EQ(server.StartError(), "");
  ASSERT_TRUE(game.Start(server.Url()));
  ASSERT_TRUE(game.RunUntil([] { return net::GameClientModel::Instance()->player() != nullptr; }, kPatience));
  ASSERT_TRUE(game.CloseNewPlayerWelcome(kPatience)) << "the new player's calendar and promotion did not close";
  game.RunFor(kTransition);
  Flag(lobby::TutorialMainPage::kPawnFlag);

  ClickInto("Canvas/MainScreen/LearnButton", "TutorialMainPage");
  const platform::Screenshot hub = game.Shot("tutorial_hub");
  ExpectTile(hub, "Canvas/TutorialMainPage/ChessPiecesTutorial", kOrange, true);
  ExpectTile(hub, "Canvas/TutorialMainPage/ChessBasicsTutorial", kGreen, true);
  // With just the pawn's flag set, both lesson tiles are open and the reward is not.
  ExpectTile(hub, "Canvas/TutorialMainPage/Reward", kPlum, false);

  ClickInto("Canvas/TutorialMainPage/ChessPiecesTutorial", "ChessPiecesTutorialPage");
  const platform::Screenshot menu = game.Shot("tutorial_pieces_menu");
  ExpectTile(menu, "Canvas/ChessPiecesTutorialPage/Container/Pawn", kOrange, true);
  // The pawn lesson counts as done, so the next one, the knight's, is open as well; the bishop and
  // those after it still wait.
  ExpectTile(menu, "Canvas/ChessPiecesTutorialPage/Container/Knight", kOrange, true);
  ExpectTile(menu, "Canvas/ChessPiecesTutorialPage/Container/Bishop", kOrange, false);
  ExpectTile(menu, "Canvas/ChessPiecesTutorialPage/Container/King", kOrange, false);

  ClickInto("Canvas/ChessPiecesTutorialPage/Container/Knight", "VideoTutorialPage");
  ASSERT_TRUE(toolkit::VideoSystem::Instance()->GetPlayer("")->isPlaying());
  const platform::Screenshot first = game.Shot("tutorial_video_knight");
  // Half a second lies between the two shots so that a playing video has moved on to other frames.
  // At least a twentieth of the picture must differ, as parts of a pattern may stay the same.
  game.RunFor(0.5);
  const platform::Screenshot later = game.Shot("tutorial_video_knight_later");
  const auto video = game.DrawnRect("Canvas/VideoTutorialPage/Video");
  ASSERT_TRUE(video);
  const int area = static_cast<int>(video->width * video->height);
  EXPECT_GT(CountChanged(first, later, *video), area / 20) << "the video stands still";
  // The test pattern is bright and many-coloured, nothing like the page's near-black.
  EXPECT_LT(CountNear(later, *video, {0.08f, 0.06f, 0.05f, 1.0f}, 0.03f), area / 4) << "no picture";

  ClickInto("Canvas/VideoTutorialPage/Btn Back", "ChessPiecesTutorialPage");
  // Going back has to stop the video, or it would play on behind the menu.
  EXPECT_FALSE(toolkit::VideoSystem::Instance()->GetPlayer("")->isPlaying());
  const platform::Screenshot after = game.Shot("tutorial_pieces_menu_after_knight");
  // Opening the knight's lesson and leaving it with the back button is enough to open the
  // bishop's. The rook stays locked, which shows that one visit opens one lesson.
  ExpectTile(after, "Canvas/ChessPiecesTutorialPage/Container/Bishop", kOrange, true);
  ExpectTile(after, "Canvas/ChessPiecesTutorialPage/Container/Rook", kOrange, false);

  // The reward hangs on this flag and not on the whole row of pieces: the rook's lesson was still
  // locked a moment ago, yet the reward tile now opens.
  Flag(lobby::TutorialMainPage::kEnPassantFlag);
  ClickInto("Canvas/ChessPiecesTutorialPage/Btn Back", "TutorialMainPage");
  const platform::Screenshot open = game.Shot("tutorial_hub_reward_open");
  ExpectTile(open, "Canvas/TutorialMainPage/Reward", kPlum, true);

  ClickInto("Canvas/TutorialMainPage/Reward", "TutorialRewardPage");
  const platform::Screenshot reward = game.Shot("tutorial_reward_page");
  const auto text = game.DrawnRect("Canvas/TutorialRewardPage/Text");
  ASSERT_TRUE(text);
  EXPECT_GT(CountNear(reward, *text, kInk), 300) << "the reward page says nothing";
  // Nothing is clicked on the reward page; opening it is what brings the reward. The player is
  // fetched afresh on each poll, and both the board and the piece set must be there before the
  // wait ends.
  EXPECT_TRUE(game.RunUntil([] {
    const auto& player = net::GameClientModel::Instance()->player();
    return player->PlayerHasBoardSkin("crimson") && player->PlayerHasPieceSkin("Siamese");
  }, kPatience)) << "the reward did not arrive";
}

}  // namespace
}  // namespace app
