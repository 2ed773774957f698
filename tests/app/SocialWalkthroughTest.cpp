// Two people, each with the game in its own window on the test's virtual display,
// against the stand-in game server on loopback: the new player's calendar before and
// after the day's claim; the other player found by name, added and shown online; the
// invitation's notice in the friend's window; the FRIEND match both windows show. The
// friend is this binary once more, in a child process, playing the disabled "Friend"
// test. Each step leaves a screenshot under <build>/screenshots/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GameDriver.h"
#include "OpponentProcess.h"
#include "NewPlayerWelcome.h"
#include "ServerProcess.h"
#include "lobby/social/DailyLoginPopup.h"
#include "lobby/social/FriendsListScreen.h"
#include "match/ChessMatch.h"
#include "net/GameClientModel.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "toolkit/screens/UIScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace app {
namespace {

constexpr double kPatience = 40.0;   // seconds of real time a step may take with two windows on a loaded machine
constexpr double kTransition = 1.0;  // a screen's fade and scale are over
const platform::Color kInk{0.25f, 0.16f, 0.1f, 1.0f};
const platform::Color kOrange{0.95f, 0.58f, 0.25f, 1.0f};  // the calendar's claim strip, the accept button
const platform::Color kGrey{0.55f, 0.52f, 0.5f, 1.0f};     // a claimed card's label
const platform::Color kGreen{0.3f, 0.65f, 0.3f, 1.0f};     // the online mark
const platform::Color kPromoBoard{115 / 255.0f, 71 / 255.0f, 41 / 255.0f, 1.0f};  // the promotion picture's dark squares
const std::string kCards = "Canvas/DailyLoginPopup/" + std::string(lobby::DailyLoginPopup::kCardContainer);
const std::string kList = "Canvas/FriendsListScreen/Friends Scroll/Friendlist";

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool Showing(const std::string& screen) {
  const toolkit::UIScreen* current = toolkit::UIScreenManager::CurrentScreen();
  return current != nullptr && current->gameObject().name() == screen;
}

bool MatchShown(platform::Runtime& runtime) {
  const match::ChessMatch* chess = match::ChessMatch::Instance();
  const auto* model = net::GameClientModel::Instance();
  return runtime.GetSceneByName("InnerGame") != nullptr && chess != nullptr && chess->ChessPieceList.size() == 32 &&
         model != nullptr && model->match() && Showing("PlayerVersusOverlayScreen");
}

class SocialWalkthroughTest : public ::testing::Test {
 protected:
  void ClickInto(const std::string& path, const std::string& screen) {
    ASSERT_TRUE(game.Click(path)) << path << " is not drawn";
    ASSERT_TRUE(game.RunUntil([&] { return Showing(screen); }, kPatience)) << screen << " did not open";
    game.RunFor(kTransition);
  }
  void LogIn(const std::string& url) {
    ASSERT_TRUE(game.Start(url));
    ASSERT_TRUE(game.RunUntil(
        [] {
          const auto* model = net::GameClientModel::Instance();
          return model != nullptr && model->player();
        },
        kPatience))
        << "no login";
  }
  // Pixels near `colour` where `path` is drawn in `shot`.
  int Drawn(const platform::Screenshot& shot, const std::string& path, platform::Color colour, float tolerance = 0.2f) {
    const auto rect = game.DrawnRect(path);
    EXPECT_TRUE(rect) << path << " is not drawn";
    return rect ? CountNear(shot, *rect, colour, tolerance) : 0;
  }
  GameDriver game;
};

// The friend's part, E2E_STEPS: "id" writes its id and name to E2E_OUT; "accept" waits
// for the invitation's notice, shoots it and accepts; "match" waits for the match and
// shoots it.
TEST_F(SocialWalkthroughTest, DISABLED_Friend) {
  ASSERT_FALSE(Env("E2E_URL").empty()) << "runs only as the child of another test";
  ASSERT_NO_FATAL_FAILURE(LogIn(Env("E2E_URL")));
  ASSERT_TRUE(game.CloseNewPlayerWelcome(kPatience)) << "the new player's calendar and promotion did not close";
  std::istringstream steps(Env("E2E_STEPS"));
  for (std::string step; steps >> step;) {
    SCOPED_TRACE(step);
    if (step == "id") {
      const auto& me = net::GameClientModel::Instance()->player();
      std::ofstream(Env("E2E_OUT")) << me->_id.value_or("") << "\n" << me->playerName.value_or("") << "\n";
    } else if (step == "accept") {
      ASSERT_TRUE(game.RunUntil([] { return Showing("FriendInviteNotification"); }, 3 * kPatience)) << "no invitation";
      game.RunFor(kTransition);
      const platform::Screenshot notice = game.Shot("social_invitation_notice");
      EXPECT_GT(Drawn(notice, "Canvas/FriendInviteNotification/Panel/Subtitle", kInk), 200) << "the inviter's line";
      EXPECT_GT(Drawn(notice, "Canvas/FriendInviteNotification/Panel/Duration", kInk), 50) << "the turn clock";
      EXPECT_GT(Drawn(notice, "Canvas/FriendInviteNotification/Panel/Accept Btn", kOrange), 2000);
      ASSERT_TRUE(game.Click("Canvas/FriendInviteNotification/Panel/Accept Btn"));
    } else if (step == "match") {
      ASSERT_TRUE(game.RunUntil([&] { return MatchShown(game.runtime()); }, 2 * kPatience)) << "no match";
      game.RunFor(2 * kTransition);
      const platform::Screenshot board = game.Shot("social_friend_match_invitee");
      const platform::Rect band{0, board.height() * 0.3f, static_cast<float>(board.width()), board.height() * 0.4f};
      EXPECT_EQ(CountNear(board, band, {1.0f, 0.96f, 0.88f, 1.0f}, 0.02f), 0) << "the menu is still drawn";
    } else {
      FAIL() << "unknown step";
    }
    if (HasFatalFailure()) return;
  }
}

TEST_F(SocialWalkthroughTest, TheCalendarsClaimAFriendFoundByNameAndTheirInvitationIntoAMatch) {
  std::filesystem::create_directories(game.home() / "server");
  e2e::ServerProcess server(game.home() / "server");
  ASSERT_EQ(server.StartError(), "");
  ASSERT_NO_FATAL_FAILURE(LogIn(server.Url()));
  platform::Runtime& runtime = game.runtime();

  // A new player meets the calendar by itself, the promotion over it: day 1 to
  // claim, nothing claimed yet.
  ASSERT_TRUE(game.RunUntil([] { return e2e::ScreenSettled("PromoPopUp"); }, kPatience)) << "no promotion on arrival";
  const platform::Screenshot arrival = game.Shot("social_arrival");
  // The promotion's picture in front, its board's dark squares drawn over the calendar.
  EXPECT_GT(Drawn(arrival, "Canvas/PromoPopUp/PromoImage", kPromoBoard, 0.05f), 2000) << "the promotion is not in front";
  EXPECT_GT(Drawn(arrival, "Canvas/DailyLoginPopup/Panel/Title", kInk), 100) << "the calendar is not below it";
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/PromoPopUp/Btn Close", "DailyLoginPopup"));
  const platform::Screenshot before = game.Shot("social_calendar_before");
  EXPECT_GT(Drawn(before, kCards + "/Reward 1/Claimed Highlight", kOrange), 1000) << "day 1 is not marked to claim";
  EXPECT_GT(Drawn(before, kCards + "/Reward 1/Mask/Chips Reward/Price Container/Coin Amount", kInk), 30) << "no amount";
  const auto dayOne = game.DrawnRect(kCards + "/Reward 1");
  ASSERT_TRUE(dayOne);
  ASSERT_TRUE(game.Click(kCards + "/Reward 1"));
  ASSERT_TRUE(game.RunUntil([] { return Showing("GenericPopupScreen"); }, kPatience));
  EXPECT_EQ(net::GameClientModel::Instance()->player()->playerNewPlayerRewardsClaimed, 1);
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/GenericPopupScreen/Panel/Button Container/OkButton", "DailyLoginPopup"));
  const platform::Screenshot after = game.Shot("social_calendar_after");
  EXPECT_GT(Drawn(after, kCards + "/Reward 1/Mask/Claimed Label", kGrey), 1000) << "day 1 does not show as claimed";
  EXPECT_FALSE(game.DrawnRect(kCards + "/Reward 1/Claimed Highlight")) << "nothing is left to claim today";
  EXPECT_GT(CountChanged(before, after, *dayOne), 1000);
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/DailyLoginPopup/Btn Close", "MainScreen"));
  // Opened again from the menu's bonus tile, it is drawn anew from the player: day 1 claimed.
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/MainScreen/BonusButton", "DailyLoginPopup"));
  const platform::Screenshot again = game.Shot("social_calendar_reopened");
  EXPECT_GT(Drawn(again, kCards + "/Reward 1/Mask/Claimed Label", kGrey), 1000) << "day 1 does not show as claimed";
  EXPECT_FALSE(game.DrawnRect(kCards + "/Reward 1/Claimed Highlight"));
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/DailyLoginPopup/Btn Close", "MainScreen"));

  // The friend, in a window of its own.
  const std::filesystem::path out = game.home() / "friend.id";
  e2e::OpponentProcess friendGame(server.Url(), "friend", "id accept match", out, "/proc/self/exe",
                                  "SocialWalkthroughTest.DISABLED_Friend");
  ASSERT_TRUE(friendGame.Started());
  ASSERT_TRUE(game.RunUntil([&] { return !friendGame.PlayerID().empty() || friendGame.Finished(); }, 3 * kPatience));
  std::ifstream in(out);
  std::string friendID, friendName;
  std::getline(in, friendID);
  std::getline(in, friendName);
  ASSERT_FALSE(friendName.empty());

  // Found by name, added, listed online with the invite button.
  ASSERT_NO_FATAL_FAILURE(ClickInto("Canvas/MainScreen/FriendsButton", "FriendsListScreen"));
  auto* screen = toolkit::UIScreenManager::TryFind<lobby::FriendsListScreen>();
  ASSERT_NE(screen, nullptr);
  screen->searchFriendInput->SetText(friendName);
  screen->searchFriendInput->onEndEdit.Invoke(friendName);
  ASSERT_TRUE(game.RunUntil([&] { return game.DrawnRect(kList + "/" + friendID + "/Btn Add Friend").has_value(); }, kPatience))
      << friendName << " was not found";
  ASSERT_TRUE(game.Click(kList + "/" + friendID + "/Btn Add Friend"));
  ASSERT_TRUE(game.RunUntil([&] { return game.DrawnRect(kList + "/" + friendID + "/Btn Invite Friend").has_value(); }, kPatience))
      << "the friend is not listed with an invite button";
  game.RunFor(kTransition);
  const platform::Screenshot friends = game.Shot("social_friends_online");
  EXPECT_GT(Drawn(friends, kList + "/" + friendID + "/OnlineStatus", kGreen), 50) << "no online mark";
  EXPECT_GT(Drawn(friends, kList + "/" + friendID + "/PlayerName", kInk), 100) << "no name";
  EXPECT_GT(Drawn(friends, kList + "/" + friendID + "/Btn Invite Friend", kOrange), 2000) << "no invite button";

  // The invitation, accepted in the other window: both show the FRIEND match.
  ASSERT_TRUE(game.Click(kList + "/" + friendID + "/Btn Invite Friend"));
  ASSERT_TRUE(game.RunUntil([&] { return MatchShown(runtime); }, 3 * kPatience)) << "the friend match did not start here";
  EXPECT_EQ(net::GameClientModel::Instance()->match()->matchLobbyType, "FRIEND");
  game.RunFor(2 * kTransition);
  const platform::Screenshot board = game.Shot("social_friend_match_inviter");
  const platform::Rect band{0, board.height() * 0.3f, static_cast<float>(board.width()), board.height() * 0.4f};
  EXPECT_EQ(CountNear(board, band, {1.0f, 0.96f, 0.88f, 1.0f}, 0.02f), 0) << "the menu is still drawn";
  ASSERT_TRUE(game.RunUntil([&] { return friendGame.Finished(); }, 3 * kPatience));
  EXPECT_TRUE(friendGame.Passed()) << "the friend's window did not show its part";
}

}  // namespace
}  // namespace app
