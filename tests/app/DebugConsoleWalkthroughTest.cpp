// The debug console in the game's window: on a desktop without an accelerometer the
// jolt key opens it over the main menu, with the log's lines in their levels'
// colours, and its CLOSE button gives the menu back. Screenshots under <build>/screenshots/.
#include <gtest/gtest.h>

#include "GameDriver.h"
#include "platform/core/Log.h"
#include "platform/input/SdlAccelerometer.h"
#include "platform/services/DebugConsole.h"

namespace app {
namespace {

constexpr double kPatience = 30.0;
const platform::Color kHeader{0.18f, 0.2f, 0.28f, 1.0f};
const platform::Color kCloseButton{0.7f, 0.22f, 0.2f, 1.0f};
const platform::Color kErrorInk{1.0f, 0.38f, 0.35f, 1.0f};

TEST(DebugConsoleWalkthroughTest, TheJoltKeyOpensTheConsoleOverTheMenuAndCloseGivesItBack) {
  GameDriver game;
  ASSERT_TRUE(game.Start(""));
  ASSERT_TRUE(game.RunUntil([&] { return game.DrawnRect("Canvas/MainScreen").has_value(); }, kPatience));
  game.RunFor(1.0);
  const platform::Screenshot menu = game.Shot("console_menu_before");
  EXPECT_EQ(platform::DebugConsole::Current(), nullptr) << "nothing opens it by itself";

  platform::Log::Error("walkthrough: an error line for the console");
  ASSERT_TRUE(game.PressKey(platform::SdlAccelerometer::kJoltKey));
  ASSERT_NE(platform::DebugConsole::Current(), nullptr) << "the jolt key did not open the console";
  game.RunFor(0.2);
  const platform::Screenshot open = game.Shot("console_over_menu");

  const auto header = game.DrawnRect("DebugConsole/Panel/Header");
  const auto close = game.DrawnRect("DebugConsole/Panel/Header/Close");
  const auto view = game.DrawnRect("DebugConsole/Panel/View");
  ASSERT_TRUE(header && close && view);
  EXPECT_GT(CountNear(open, {header->x, header->y, 60, header->height}, kHeader, 0.08f), 200) << "no header";
  EXPECT_GT(CountNear(open, *close, kCloseButton, 0.1f), close->width * close->height / 2) << "no CLOSE button";
  EXPECT_GT(CountNear(open, *view, kErrorInk, 0.15f), 20) << "the error line is not drawn in red";
  EXPECT_GT(CountChanged(menu, open, *view), view->width * view->height / 2) << "the console does not cover the menu";
  // The menu stays behind it, dimmed, where the panel leaves a margin.
  EXPECT_GT(CountChanged(menu, open, {0, 0, open.width() * 1.0f, header->y - 2}), 100);

  ASSERT_TRUE(game.Click("DebugConsole/Panel/Header/Close"));
  game.RunFor(0.2);
  EXPECT_EQ(platform::DebugConsole::Current(), nullptr);
  const platform::Screenshot after = game.Shot("console_closed");
  EXPECT_LT(CountChanged(menu, after, *view), view->width * view->height / 20) << "the menu is not back";
}

}  // namespace
}  // namespace app
