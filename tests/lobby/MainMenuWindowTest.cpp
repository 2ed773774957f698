// The main menu as a player first sees it, in the game's window without a server:
// no placeholder where the name goes until a player is known, the name following
// every player update, and the welcome banner leaving the canvas when closed.
// Screenshots are kept under <build>/screenshots/.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameDriver.h"
#include "model/Player.h"
#include "net/GameClientModel.h"
#include "net/OuterGameOptions.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Label.h"

namespace lobby {
namespace {

constexpr double kPatience = 30.0;   // seconds of real time a step may take on a loaded machine
constexpr double kTransition = 1.0;  // a screen's fade and scale are over
const platform::Color kInk{0.25f, 0.16f, 0.1f, 1.0f};  // the menu's dark text
const platform::Color kBannerPink{0.98f, 0.78f, 0.74f, 1.0f};
constexpr const char* kName = "Canvas/MainScreen/Username";
constexpr const char* kWelcome = "Canvas/MainScreen/Welcome";

class MainMenuWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Nothing listens on port 1 of the loopback: the client model is there, no server.
    ASSERT_TRUE(game.Start("ws://127.0.0.1:1"));
    ASSERT_TRUE(game.RunUntil([&] { return game.runtime().Find(kName) != nullptr; }, kPatience));
    game.RunFor(kTransition);
  }

  std::string NameShown() {
    const platform::GameObject* object = game.runtime().Find(kName);
    const auto* label = object != nullptr ? object->GetComponent<platform::Label>() : nullptr;
    return label != nullptr ? label->text() : "<no label>";
  }

  static void GivePlayer(const std::string& name) {
    auto player = std::make_shared<model::Player>(model::Text(name));
    player->_id = "p-1";
    player->playerBaseName = name;
    net::GameClientModel::Instance()->UpdatePlayer(player);
  }

  app::GameDriver game;
};

TEST_F(MainMenuWindowTest, TheNameShowsOnlyOnceAPlayerIsKnownAndFollowsEachUpdate) {
  const auto rect = game.DrawnRect(kName);
  ASSERT_TRUE(rect);
  const platform::Screenshot none = game.Shot("menu_name_before_player");
  EXPECT_EQ(NameShown(), "");
  EXPECT_LT(app::CountNear(none, *rect, kInk), 5) << "a name is drawn before any player is known";
  EXPECT_EQ(net::OuterGameOptions::PlayerUserName, "USERNAME123") << "the session option keeps its default";

  GivePlayer("Whiskers");
  game.RunFor(0.2);
  const platform::Screenshot first = game.Shot("menu_name_whiskers");
  EXPECT_EQ(NameShown(), "Whiskers");
  EXPECT_GT(app::CountNear(first, *rect, kInk), 30) << "the name is not drawn";

  GivePlayer("Mittens");
  game.RunFor(0.2);
  const platform::Screenshot second = game.Shot("menu_name_mittens");
  EXPECT_EQ(NameShown(), "Mittens");
  EXPECT_GT(app::CountChanged(first, second, *rect), 30) << "the drawn name did not follow the update";
}

TEST_F(MainMenuWindowTest, TheClosedWelcomeBannerLeavesTheCanvas) {
  const auto shown = game.DrawnRect(kWelcome);
  ASSERT_TRUE(shown);
  const platform::Screenshot before = game.Shot("menu_welcome_shown");
  ASSERT_GT(app::CountNear(before, *shown, kBannerPink, 0.05f), 1000) << "the banner is not drawn";

  ASSERT_TRUE(game.Click(std::string(kWelcome) + "/Btn Close"));
  game.RunFor(0.75);  // its 0.5 s flight is over
  const platform::Screenshot after = game.Shot("menu_welcome_closed");
  const auto gone = game.DrawnRect(kWelcome);
  ASSERT_TRUE(gone);
  EXPECT_GE(gone->x, static_cast<float>(after.width())) << "the banner's left edge is still on the canvas";
  EXPECT_EQ(app::CountNear(after, *shown, kBannerPink, 0.02f), 0) << "part of the banner is still drawn";
}

}  // namespace
}  // namespace lobby
