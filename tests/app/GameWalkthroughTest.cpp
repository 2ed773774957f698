// The game as a person meets it, in its window against the stand-in game server on
// loopback: the main menu with the guest's name, through the mode choice and the
// lobby into a match against the engine; and without a server, the menu says so.
// Each step leaves a screenshot under <build>/screenshots/.
#include <gtest/gtest.h>

#include <string>

#include "GameDriver.h"
#include "ServerProcess.h"
#include "lobby/MainScreen.h"
#include "net/GameClientModel.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Label.h"
#include "toolkit/screens/UIScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace app {
namespace {

constexpr double kPatience = 30.0;  // seconds of real time a step may take on a loaded machine
constexpr double kTransition = 1.0;  // a screen's fade and scale are over
const platform::Color kInk{0.25f, 0.16f, 0.1f, 1.0f};  // the menu's dark text
const platform::Color kMenuBackground{1.0f, 0.96f, 0.88f, 1.0f};

std::string LabelText(platform::Runtime& runtime, const std::string& path) {
  const platform::GameObject* object = runtime.Find(path);
  const auto* label = object != nullptr ? object->GetComponent<platform::Label>() : nullptr;
  return label != nullptr ? label->text() : std::string("<no label at " + path + ">");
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
  GameDriver game;
};

TEST_F(GameWalkthroughTest, FromTheMainMenuIntoAMatchAgainstTheEngine) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("tabbychess-app-server-" + std::to_string(getpid()));
  std::filesystem::create_directories(data);
  e2e::ServerProcess server(data);
  ASSERT_EQ(server.StartError(), "");
  ASSERT_TRUE(game.Start(server.Url()));
  platform::Runtime& runtime = game.runtime();

  // Before the login the scene's placeholder name shows.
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
  // the Persian set's dark half, the Forest board's dark squares.
  struct Picture {
    const char* path;
    platform::Color colour;
  } pictures[] = {
      {"Canvas/AIPlayerScreen/SelectSkinBtn/Selected Skin Image", {0.36f, 0.22f, 0.14f, 1.0f}},
      {"Canvas/AIPlayerScreen/Select Board Btn", {70 / 255.0f, 110 / 255.0f, 60 / 255.0f, 1.0f}},
      {"Canvas/AIPlayerScreen/ChessBoardPreview", {70 / 255.0f, 110 / 255.0f, 60 / 255.0f, 1.0f}},
  };
  for (const Picture& picture : pictures) {
    const auto drawn = game.DrawnRect(picture.path);
    ASSERT_TRUE(drawn) << picture.path;
    EXPECT_GT(CountNear(lobby, *drawn, picture.colour), 500) << picture.path << " shows no picture";
  }

  ASSERT_TRUE(game.Click("Canvas/AIPlayerScreen/Btn Start Game"));
  ASSERT_TRUE(game.RunUntil([&] { return runtime.GetSceneByName("InnerGame") != nullptr; }, kPatience))
      << "the match scene did not load";
  game.RunFor(kTransition);
  const platform::Screenshot match = game.Shot("app_match_scene");
  EXPECT_EQ(runtime.GetSceneByName("AllScreens"), nullptr);
  // The middle band, where the board stands: the player panels above and below it are
  // drawn in a colour close to the menu's.
  const platform::Rect board{0, static_cast<float>(match.height()) * 0.3f, static_cast<float>(match.width()),
                             static_cast<float>(match.height()) * 0.4f};
  EXPECT_EQ(CountNear(match, board, kMenuBackground, 0.02f), 0) << "the menu is still drawn";
}

TEST_F(GameWalkthroughTest, WithoutAReachableServerTheMainMenuSaysSoAndStaysUsable) {
  // Nothing listens on port 1 of the loopback: every connection is refused.
  ASSERT_TRUE(game.Start("ws://127.0.0.1:1"));
  platform::Runtime& runtime = game.runtime();
  ASSERT_TRUE(game.RunUntil(
      [&] { return LabelText(runtime, "Canvas/MainScreen/Connection Status") == lobby::MainScreen::kUnreachable; },
      kPatience));
  game.RunFor(kTransition);
  const platform::Screenshot menu = game.Shot("app_main_menu_unreachable");
  const auto line = game.DrawnRect("Canvas/MainScreen/Connection Status");
  ASSERT_TRUE(line);
  EXPECT_GT(CountNear(menu, *line, {0.6f, 0.2f, 0.15f, 1.0f}), 30) << "the line is not drawn";

  ClickInto("Canvas/BottomBar/BottomBarMenu/PlayButton", "ModeSelectionScreen");
  game.Shot("app_mode_selection_offline");
}

}  // namespace
}  // namespace app
