// The coin bar as a person sees it in the game's window against the stand-in
// server on loopback: on every menu screen with a title the title's whole area
// holds none of the bar's colours and no back button lies under the bar, the
// bar keeps its place between the profile and the settings button on the main
// menu and opens the coin shop, and a dialog's dim covers the bar (and the
// bottom bar) like the rest of the screen behind it. Each screen leaves a
// screenshot under <build>/screenshots/.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "ServerProcess.h"
#include "platform/core/Runtime.h"
#include "toolkit/screens/UIScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace app {
namespace {

constexpr double kPatience = 30.0;
constexpr double kTransition = 1.0;
constexpr float kExact = 0.06f;
const platform::Color kInk{0.25f, 0.16f, 0.1f, 1.0f};
// The bar's own colours: its brown, the "+" button's orange, the coin's gold
// and edge.
const platform::Color kBarBrown{0.45f, 0.28f, 0.16f, 1.0f};
const platform::Color kAddOrange{0.95f, 0.58f, 0.25f, 1.0f};
const platform::Color kCoinGold{250 / 255.0f, 196 / 255.0f, 60 / 255.0f, 1.0f};
const platform::Color kCoinEdge{196 / 255.0f, 132 / 255.0f, 30 / 255.0f, 1.0f};
const std::vector<platform::Color> kBarColours{kBarBrown, kAddOrange, kCoinGold, kCoinEdge};
// The "+" button's orange under a dialog's half-black dim.
const platform::Color kAddOrangeDimmed{0.475f, 0.29f, 0.125f, 1.0f};

bool Showing(const std::string& screen) {
  const toolkit::UIScreen* current = toolkit::UIScreenManager::CurrentScreen();
  return current != nullptr && current->gameObject().name() == screen && !current->IsAnimating;
}

bool Overlap(const platform::Rect& a, const platform::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

struct MenuScreen {
  std::string open;  // what the player taps to get there
  std::string screen;
  std::string title;  // the title label, under "Canvas/<screen>/"
  std::string back;   // its back or close button, empty when it has none
  bool barShown;      // false where the screen covers the bar (the coin shop)
  std::string text;   // the title's text where it is a skin's name, else empty
};

class CoinBarLayoutWalkthroughTest : public ::testing::Test {
 protected:
  void ClickInto(const std::string& path, const std::string& screen) {
    ASSERT_TRUE(game.Click(path)) << path << " is not drawn";
    ASSERT_TRUE(game.RunUntil([&] { return Showing(screen); }, kPatience)) << screen << " did not open";
    game.RunFor(kTransition);
  }
  void ExpectTitleClear(const MenuScreen& menu) {
    const platform::Screenshot shot = game.Shot("coin_bar_" + menu.screen);
    const std::string root = "Canvas/" + menu.screen + "/";
    const auto title = game.DrawnRect(root + menu.title);
    const auto bar = game.DrawnRect("Canvas/TopBar");
    ASSERT_TRUE(title && bar) << menu.screen;
    EXPECT_GT(CountNear(shot, *title, kInk, kExact), 100) << menu.screen << ": the title is not written";
    if (!menu.text.empty()) {
      EXPECT_EQ(LabelText(game.runtime(), root + menu.title), menu.text);
    }
    for (const platform::Color& colour : kBarColours) {
      EXPECT_EQ(CountNear(shot, *title, colour, kExact), 0) << menu.screen << ": the bar's colour (" << colour.r << ", "
                                                            << colour.g << ", " << colour.b << ") in the title's area";
    }
    if (menu.barShown) {
      EXPECT_GT(CountNear(shot, *bar, kBarBrown, kExact), 5000) << menu.screen << ": the bar is not drawn";
      EXPECT_GT(CountNear(shot, *bar, kAddOrange, kExact), 500) << menu.screen << ": its + button is not drawn";
    }
    if (!menu.back.empty()) {
      const auto back = game.DrawnRect(root + menu.back);
      ASSERT_TRUE(back) << menu.screen << ": no " << menu.back;
      EXPECT_FALSE(Overlap(*back, *bar)) << menu.screen << ": the bar lies over " << menu.back;
    }
  }
  GameDriver game;
};

TEST_F(CoinBarLayoutWalkthroughTest, NoMenuTitleLiesUnderTheCoinBarAndADialogDimsIt) {
  std::filesystem::create_directories(game.home() / "server");
  const auto server = std::make_unique<e2e::ServerProcess>(game.home() / "server", 0, "");
  ASSERT_EQ(server->StartError(), "");
  ASSERT_TRUE(game.Start(server->Url()));
  ASSERT_TRUE(game.RunUntilStoreIsIn(kPatience)) << "no login, offers or pictures";
  ASSERT_TRUE(game.CloseNewPlayerWelcome(kPatience)) << "the new player's calendar and promotion did not close";
  game.RunFor(kTransition);

  // The main menu keeps the bar in its top row, between the profile and the
  // settings button.
  game.Shot("coin_bar_MainScreen");
  const auto bar = game.DrawnRect("Canvas/TopBar");
  const auto profile = game.DrawnRect("Canvas/MainScreen/Profile");
  const auto settings = game.DrawnRect("Canvas/MainScreen/SettingButton");
  ASSERT_TRUE(bar && profile && settings);
  EXPECT_GT(bar->x, profile->x + profile->width);
  EXPECT_LT(bar->x + bar->width, settings->x);
  EXPECT_LT(bar->y, settings->center().y);
  EXPECT_GT(bar->y + bar->height, settings->center().y);

  const std::string bottom = "Canvas/BottomBar/BottomBarMenu/";
  const std::vector<MenuScreen> menus{
      {bottom + "GalleryButton", "GalleryScreen", "Title", "", true, ""},
      {"Canvas/GalleryScreen/ViewSkins", "SkinCollectionScreen", "Title", "Btn Back", true, ""},
      {"Canvas/SkinCollectionScreen/Btn Detailed View", "DetailedViewScreen_Pieces", "Chess Set Name", "Btn Back", true,
       "Persian Pieces"},
      {"Canvas/DetailedViewScreen_Pieces/Btn Back", "SkinCollectionScreen", "Title", "Btn Back", true, ""},
      {"Canvas/SkinCollectionScreen/Btn Back", "GalleryScreen", "Title", "", true, ""},
      {"Canvas/GalleryScreen/ViewBoards", "BoardCollectionScreen", "Title", "Btn Back", true, ""},
      {"Canvas/BoardCollectionScreen/Btn Select Board", "DetailedViewScreen_Board", "Board Name", "Btn Back", true,
       "Forest"},
      {bottom + "StoreButton", "StoreScreen", "Title", "", true, ""},
      {bottom + "PlayButton", "ModeSelectionScreen", "Title", "", true, ""},
      {"Canvas/ModeSelectionScreen/AIBUTTON", "AIPlayerScreen", "Title", "Btn Back", true, ""},
      {bottom + "HomeButton", "MainScreen", "", "", true, ""},
      {"Canvas/MainScreen/LearnButton", "TutorialMainPage", "Title", "Btn Back", true, ""},
      {"Canvas/TutorialMainPage/Btn Back", "MainScreen", "", "", true, ""},
      {"Canvas/MainScreen/SettingButton", "SettingScreen", "Title", "CloseButton", true, ""},
      {"Canvas/SettingScreen/CloseButton", "MainScreen", "", "", true, ""},
      {"Canvas/MainScreen/FriendsButton", "FriendsListScreen", "Title", "CloseButton", true, ""},
      {"Canvas/FriendsListScreen/CloseButton", "MainScreen", "", "", true, ""},
      {bottom + "StoreButton", "StoreScreen", "Title", "", true, ""},
      {"Canvas/TopBar/AddButton", "PurchaseCoinScreen", "Title", "Btn Back", false, ""},
  };
  for (const MenuScreen& menu : menus) {
    ASSERT_NO_FATAL_FAILURE(ClickInto(menu.open, menu.screen));
    if (!menu.title.empty()) {
      ASSERT_NO_FATAL_FAILURE(ExpectTitleClear(menu));
    }
  }

  // A dialog: its dim lies over the bar, and a tap on the bar's + reaches the
  // dim, not the shop.
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/PurchaseCoinScreen/Btn Back", "StoreScreen"));
  ASSERT_NO_FATAL_FAILURE(ClickInto(bottom + "HomeButton", "MainScreen"));
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/MainScreen/SettingButton", "SettingScreen"));
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/SettingScreen/loginwithfacebook", "AccountBindingScreen"));
  const platform::Screenshot dialog = game.Shot("coin_bar_under_dialog");
  const auto add = game.DrawnRect("Canvas/TopBar/AddButton");
  ASSERT_TRUE(add);
  const int area = static_cast<int>(add->width * add->height);
  EXPECT_EQ(CountNear(dialog, *add, kAddOrange, kExact), 0) << "the bar is drawn over the dim";
  EXPECT_GT(CountNear(dialog, *add, kAddOrangeDimmed, kExact), area / 2) << "the bar is not dimmed";
  const auto play = game.DrawnRect(bottom + "PlayButton");
  ASSERT_TRUE(play);
  EXPECT_EQ(CountNear(dialog, *play, kAddOrange, kExact), 0) << "the bottom bar is drawn over the dim";
  ASSERT_TRUE(game.Click("Canvas/TopBar/AddButton"));
  game.RunFor(kTransition);
  EXPECT_TRUE(Showing("AccountBindingScreen")) << "the bar took a tap through the dialog's dim";
}

}  // namespace
}  // namespace app
