// The toolkit's demo scene in the game's window, clicked through: the menu with its
// rolling number and timer, the shop's numbered items, the mail's messages, the
// routine held on its lock and the reward bursts. Screenshots under <build>/screenshots/.
#include <gtest/gtest.h>

#include "GameDriver.h"
#include "platform/core/Runtime.h"

namespace app {
namespace {

// Real seconds, since RunUntil measures its limit on the steady clock; a slow machine uses up this
// budget without game time running faster.
constexpr double kPatience = 30.0;
// Game seconds, spent by RunFor as frames: 0.6 s makes 36 frames of 1/60 s.
constexpr double kTransition = 0.6;
const platform::Color kMenuBackground{0.86f, 0.91f, 1.0f, 1.0f};
const platform::Color kTimerFill{0.95f, 0.55f, 0.15f, 1.0f};
const platform::Color kMessage{0.3f, 0.55f, 0.35f, 1.0f};
const platform::Color kImage{0.85f, 0.3f, 0.5f, 1.0f};
const platform::Color kCoin{1.0f, 0.8f, 0.1f, 1.0f};
const platform::Color kReleaseButton{0.2f, 0.6f, 0.3f, 1.0f};

class DemoSceneWalkthroughTest : public ::testing::Test {
 protected:
  // Clicks a button by its path and lets the screen change play out, so that the caller's next
  // shot or click meets the new screen at rest.
  void Open(const std::string& link) {
    ASSERT_TRUE(game.Click(link)) << link << " is not drawn";
    game.RunFor(kTransition);
  }
  GameDriver game;
};

TEST_F(DemoSceneWalkthroughTest, EveryScreenOfTheDemoAnswersItsButtons) {
  ASSERT_TRUE(game.Start(""));
  platform::Runtime& runtime = game.runtime();
  ASSERT_TRUE(runtime.LoadScene("ToolkitDemo").ok());
  // Waits for the shop button to be drawn, as Click fails on an object that is not yet active on a
  // canvas.
  ASSERT_TRUE(game.RunUntil([&] { return game.DrawnRect("Canvas/MainMenuTest/btn_Shop").has_value(); }, kPatience));
  game.RunFor(kTransition);

  // The menu: the number rolls up by 100, the timer's bar empties.
  const auto bar = game.DrawnRect("Canvas/MainMenuTest/ProgressBarTimer/Bar");
  ASSERT_TRUE(bar);
  ASSERT_TRUE(game.Click("Canvas/MainMenuTest/btn_Increment"));
  ASSERT_TRUE(game.Click("Canvas/MainMenuTest/btn_StartTimer"));
  // Twelve frames are enough for the bar to show its fill while it is still nearly full; this shot
  // is the reference for the later one.
  game.RunFor(0.2);
  const platform::Screenshot started = game.Shot("demo_menu_timer_started");
  game.RunFor(3.0);
  const platform::Screenshot menu = game.Shot("demo_menu");
  EXPECT_EQ(LabelText(runtime, "Canvas/MainMenuTest/NumberRoller"), "100");
  // The corner square has 1600 pixels, so at least three quarters of it must be in the
  // background's colour.
  EXPECT_GT(CountNear(menu, {0, 0, 40, 40}, kMenuBackground, 0.05f), 1200) << "no menu background";
  // Both counts use the rectangle measured before the timer started, so they compare the same area
  // of the window. With 2000 filled pixels at first, the later shot must hold fewer than 1600.
  const int fullBar = CountNear(started, *bar, kTimerFill, 0.1f);
  const int laterBar = CountNear(menu, *bar, kTimerFill, 0.1f);
  EXPECT_GT(fullBar, 1000) << "no timer bar";
  EXPECT_LT(laterBar, fullBar * 8 / 10) << "the timer's bar does not empty";

  // The shop: items numbered 0 to 3; back to the menu.
  Open("Canvas/MainMenuTest/btn_Shop");
  const platform::Screenshot shop = game.Shot("demo_shop");
  EXPECT_EQ(LabelText(runtime, "Canvas/ShopScreenTest/Content/Fish/LabelText"), "0");
  EXPECT_EQ(LabelText(runtime, "Canvas/ShopScreenTest/Content/Box/LabelText"), "3");
  const auto buy = game.DrawnRect("Canvas/ShopScreenTest/Content/Box/Buy");
  ASSERT_TRUE(buy);
  EXPECT_GT(CountNear(shop, *buy, {0.2f, 0.6f, 0.3f, 1}, 0.1f), buy->width * buy->height / 2) << "no BUY button";
  Open("Canvas/ShopScreenTest/btn_Close");

  // The mail: three messages, then the middle one deleted.
  Open("Canvas/MainMenuTest/btn_Mail");
  const auto viewport = game.DrawnRect("Canvas/MailScreenTest/Viewport");
  ASSERT_TRUE(viewport);
  const platform::Screenshot empty = game.Shot("demo_mail_empty");
  // A zero count here proves that nothing else in the viewport has the message colour, so the
  // later counts measure message cells alone.
  EXPECT_EQ(CountNear(empty, *viewport, kMessage, 0.05f), 0) << "the mailbox does not start empty";
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(game.Click("Canvas/MailScreenTest/btn_NewMessage"));
  game.RunFor(kTransition);
  const platform::Screenshot three = game.Shot("demo_mail_three");
  const int threeCells = CountNear(three, *viewport, kMessage, 0.05f);
  EXPECT_GT(threeCells, 10000) << "no messages drawn";
  ASSERT_TRUE(game.Click("Canvas/MailScreenTest/btn_DeleteMessage"));
  game.RunFor(1.0);
  const platform::Screenshot two = game.Shot("demo_mail_two");
  const int twoCells = CountNear(two, *viewport, kMessage, 0.05f);
  // With 12000 pixels for three messages the count must fall within 1200 of 8000. Neither an
  // unchanged list (12000) nor one that lost two messages (4000) fits.
  EXPECT_NEAR(twoCells, threeCells * 2 / 3, threeCells / 10) << "one message of three should have gone";
  Open("Canvas/MailScreenTest/btn_Close");

  // The routine: the image flies in and out, then the release button waits.
  Open("Canvas/MainMenuTest/Link_Coroutine");
  // Measured before the sequence starts, because the check after the flight asks whether this
  // starting place is empty.
  const auto image = game.DrawnRect("Canvas/CoroutineMainScreen/Image");
  ASSERT_TRUE(image);
  ASSERT_TRUE(game.Click("Canvas/CoroutineMainScreen/btn_StartSequence"));
  // 270 frames take the routine as far as its lock, where it stays until the release button is
  // clicked.
  game.RunFor(4.5);
  const platform::Screenshot held = game.Shot("demo_routine_held");
  const auto release = game.DrawnRect("Canvas/CoroutineMainScreen/btn_ClearLock");
  ASSERT_TRUE(release) << "the release button is not shown at the lock";
  EXPECT_GT(CountNear(held, *release, kReleaseButton, 0.1f), release->width * release->height / 2);
  // Less than a tenth of the starting area may still show the image's colour.
  EXPECT_LT(CountNear(held, *image, kImage, 0.1f), image->width * image->height / 10) << "the image did not fly out";
  ASSERT_TRUE(game.Click("Canvas/CoroutineMainScreen/btn_ClearLock"));
  // Gives the released routine time to go on before the link back is clicked.
  game.RunFor(1.5);
  Open("Canvas/CoroutineMainScreen/Link_Back");

  // The bursts: coins on their way across the screen.
  Open("Canvas/MainMenuTest/Link_Rewards");
  const platform::Screenshot before = game.Shot("demo_rewards_before");
  ASSERT_TRUE(game.Click("Canvas/FlyingRewardExample/Button"));
  // Only 18 frames pass, so that the shot catches the coins still on their way.
  game.RunFor(0.3);
  const platform::Screenshot burst = game.Shot("demo_rewards_burst");
  const platform::Rect screen{0, 0, static_cast<float>(burst.width()), static_cast<float>(burst.height())};
  // The screen must hold no coin colour before the click; otherwise the count after it would not
  // prove a burst.
  EXPECT_EQ(CountNear(before, screen, kCoin, 0.08f), 0);
  EXPECT_GT(CountNear(burst, screen, kCoin, 0.08f), 100) << "no coins in flight";
}

}  // namespace
}  // namespace app
