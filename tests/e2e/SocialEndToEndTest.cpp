// Two people, each running the game headless with a data folder of their own, against
// the stand-in game server on loopback: one finds the other by name, adds them as a
// friend, sees them online, invites them to a table (declined, then accepted into a
// FRIEND match the invitee gives up), and both see each other among their recent
// opponents; the first also claims the day's new-player reward once. The invitee is
// this binary once more, in a child process, playing the disabled "Invitee" test.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "NewPlayerWelcome.h"
#include "OpponentProcess.h"
#include "ServerProcess.h"
#include "app/Game.h"
#include "app/ServerSettings.h"
#include "lobby/LobbyHooks.h"
#include "lobby/social/DailyLoginPopup.h"
#include "lobby/social/FriendInviteNotification.h"
#include "lobby/social/FriendsListScreen.h"
#include "model/response/OtherPlayer.h"
#include "net/GameClientModel.h"
#include "net/NetworkController.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "toolkit/ChildDict.h"
#include "toolkit/screens/UIScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

constexpr const char* kList = "Canvas/FriendsListScreen/Friends Scroll/Friendlist";

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// One run of the game without a window, on the real clock, its user folders under `home`.
class HeadlessGame {
 public:
  bool Start(const std::filesystem::path& home, const std::string& url) {
    std::filesystem::create_directories(home);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    app::Game::Options options;
    options.headless = true;
    options.scenes = std::filesystem::path(CHESS_SOURCE_CONTENT_DIR) / "scenes";
    app::ServerSettings server;
    server.serverOverride = url;
    options.server = server.ToDeployment();
    game_ = app::Game::Start(options);
    return game_ != nullptr;
  }
  platform::Runtime& runtime() { return game_->runtime(); }

  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 30000ms) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      game_->Step(0.02f);
      std::this_thread::sleep_for(5ms);
    }
    return true;
  }
  void RunFor(std::chrono::milliseconds span) {
    const auto until = std::chrono::steady_clock::now() + span;
    RunUntil([&] { return std::chrono::steady_clock::now() > until; });
  }
  platform::GameObject* Find(const std::string& path) { return runtime().Find(path); }
  bool Active(const std::string& path) {
    platform::GameObject* object = Find(path);
    return object != nullptr && object->activeInHierarchy();
  }
  std::string Text(const std::string& path) {
    platform::GameObject* object = Find(path);
    const auto* label = object != nullptr ? object->GetComponent<platform::Label>() : nullptr;
    return label != nullptr ? label->text() : "<no label at " + path + ">";
  }
  // Clicks the active, interactable button at `path` as a tap would.
  bool Click(const std::string& path) {
    platform::GameObject* object = Find(path);
    auto* button = object != nullptr && object->activeInHierarchy() ? object->GetComponent<platform::Button>() : nullptr;
    if (button == nullptr || !button->interactable) return false;
    button->onClick.Invoke();
    game_->Step(0.02f);
    return true;
  }
  static bool Showing(const std::string& screen) {
    const toolkit::UIScreen* current = toolkit::UIScreenManager::CurrentScreen();
    return current != nullptr && current->gameObject().name() == screen && !current->IsAnimating;
  }
  bool ClickInto(const std::string& path, const std::string& screen) {
    return Click(path) && RunUntil([&] { return Showing(screen); });
  }
  static net::GameClientModel& model() { return *net::GameClientModel::Instance(); }
  // Logged in, on the main menu, what opens there for a new player closed.
  bool LogIn() {
    return RunUntil([] {
             const auto* controller = net::NetworkController::Instance();
             return controller != nullptr && controller->IsConnectedAndAuthorized() &&
                    net::GameClientModel::Instance() != nullptr && model().player();
           }) &&
           CloseWelcome();
  }
  // What opens over the menu for a player who can claim a new-player reward, closed.
  bool CloseWelcome() {
    return CloseNewPlayerWelcome([this](const std::string& path) { return Click(path); },
                                 [this](const std::function<bool()>& done) { return RunUntil(done); });
  }
  bool InScene(const char* name) { return runtime().GetSceneByName(name) != nullptr; }

  // The entry of `id` under "Friends Subtitle" (after) or "Recent Matches Subtitle" (before it).
  platform::GameObject* Entry(const std::string& id, bool inFriends) {
    platform::GameObject* list = Find(kList);
    if (list == nullptr || !list->activeInHierarchy()) return nullptr;
    bool friends = false;
    for (std::size_t i = 0; i < list->transform().childCount(); ++i) {
      platform::GameObject& child = list->transform().GetChild(i).gameObject();
      if (child.name() == "Friends Subtitle") friends = true;
      if (child.name() == id && child.activeSelf() && friends == inFriends) return &child;
    }
    return nullptr;
  }
  bool EntryShows(const std::string& id, bool inFriends, const char* child) {
    platform::GameObject* entry = Entry(id, inFriends);
    platform::GameObject* part = entry != nullptr ? toolkit::ChildDict::FindChild(*entry, child) : nullptr;
    return part != nullptr && part->activeSelf();
  }

  // The match from the invitation's answer to the result screen.
  bool MatchStarted() {
    const auto& match = model().match();
    return InScene("InnerGame") && match && !match->matchEndDate && Showing("PlayerVersusOverlayScreen");
  }
  bool ResultShown(const char* container) { return Active("ScreensCanvas/GameEndScreen/" + std::string(container)); }
  bool BackToMenu() {
    return Click("ScreensCanvas/GameEndScreen/Back2MainMenuButton") && RunUntil([&] { return InScene("AllScreens"); }) &&
           CloseWelcome();
  }
  bool OpenFriends() { return ClickInto("Canvas/MainScreen/FriendsButton", "FriendsListScreen"); }

 private:
  std::unique_ptr<app::Game> game_;
};

class SocialEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string folder = (std::filesystem::temp_directory_path() / "social-e2e-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    folder_ = folder;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::filesystem::path folder_;
  HeadlessGame game;
};

// The invitee's script, E2E_STEPS: "id" writes its player id and name to E2E_OUT;
// "decline" and "accept" answer the next invitation on its notice; "giveup" gives the
// match up through the pause screen and waits for the defeat; "back" returns to the
// menu; "recent:ID" waits for ID among the recent opponents of its friends list.
TEST_F(SocialEndToEndTest, DISABLED_Invitee) {
  ASSERT_FALSE(Env("E2E_URL").empty()) << "runs only as the child of another test";
  ASSERT_TRUE(game.Start(folder_ / Env("E2E_DEVICE"), Env("E2E_URL")));
  ASSERT_TRUE(game.LogIn()) << "no login";
  std::istringstream steps(Env("E2E_STEPS"));
  for (std::string step; steps >> step;) {
    SCOPED_TRACE(step);
    if (step == "id") {
      const auto& me = game.model().player();
      std::ofstream(Env("E2E_OUT")) << me->_id.value_or("") << "\n" << me->playerName.value_or("") << "\n";
    } else if (step == "decline" || step == "accept") {
      ASSERT_TRUE(game.RunUntil([] { return HeadlessGame::Showing("FriendInviteNotification"); })) << "no invitation";
      EXPECT_EQ(game.Text("Canvas/FriendInviteNotification/Panel/Subtitle").find('<'), std::string::npos);
      EXPECT_EQ(game.Text("Canvas/FriendInviteNotification/Panel/Duration"), "5 Min") << "the FRIEND lobby's turn clock";
      if (step == "decline") {
        ASSERT_TRUE(game.Click("Canvas/FriendInviteNotification/Panel/Decline Btn"));
        ASSERT_TRUE(game.RunUntil([] { return HeadlessGame::Showing("MainScreen"); }));
      } else {
        ASSERT_TRUE(game.Click("Canvas/FriendInviteNotification/Panel/Accept Btn"));
        ASSERT_TRUE(game.RunUntil([&] { return game.MatchStarted(); }, 60000ms)) << "the friend match did not start";
        EXPECT_EQ(game.model().match()->matchLobbyType, "FRIEND");
      }
    } else if (step == "giveup") {
      ASSERT_TRUE(game.ClickInto("ScreensCanvas/PlayerVersusOverlayScreen/Btn Pause", "GamePausedScreen"));
      ASSERT_TRUE(game.ClickInto("ScreensCanvas/GamePausedScreen/Panel/LeaveGameButton", "GameTextPrompt"));
      ASSERT_TRUE(game.Click("ScreensCanvas/GameTextPrompt/Panel/YesButton"));
      ASSERT_TRUE(game.RunUntil([&] { return game.ResultShown("Defeat Screen Container"); })) << "no defeat shown";
      game.RunFor(1000ms);
    } else if (step == "back") {
      ASSERT_TRUE(game.BackToMenu());
    } else if (step.rfind("recent:", 0) == 0) {
      const std::string id = step.substr(7);
      ASSERT_TRUE(game.OpenFriends());
      ASSERT_TRUE(game.RunUntil([&] { return game.Entry(id, false) != nullptr; })) << "the inviter is not a recent opponent";
      EXPECT_TRUE(game.EntryShows(id, true, "OnlineStatus")) << "and an online friend";
    } else {
      FAIL() << "unknown step";
    }
    if (HasFatalFailure()) return;
  }
}

TEST_F(SocialEndToEndTest, TwoPlayersBefriendEachOtherPlayAFriendMatchAndANewPlayerClaimsTheDaysReward) {
  ServerProcess server(folder_ / "server", 0, "--quiet");
  ASSERT_EQ(server.StartError(), "");
  ASSERT_TRUE(game.Start(folder_ / "inviter", server.Url()));
  ASSERT_TRUE(game.LogIn()) << "no login";
  const std::string myID = game.model().player()->_id.value_or("");

  // --- the day's reward: one claim, however often the card is clicked
  const std::int64_t coins = game.model().player()->playerCoins;
  ASSERT_TRUE(game.model().player()->playerCanClaimNewPlayerReward);
  ASSERT_TRUE(game.ClickInto("Canvas/MainScreen/BonusButton", "DailyLoginPopup"));
  const std::string cards = "Canvas/DailyLoginPopup/" + std::string(lobby::DailyLoginPopup::kCardContainer);
  ASSERT_TRUE(game.Active(cards + "/Reward 7")) << "the server's seven days";
  EXPECT_TRUE(game.Active(cards + "/Reward 7/Mask/Skin + Board Reward/Skin Reward")) << "a board and a piece set";
  EXPECT_TRUE(game.Active(cards + "/Reward 3/Mask/Skin Reward")) << "a piece set";
  EXPECT_EQ(game.Text(cards + "/Reward 1/Mask/Chips Reward/Price Container/Coin Amount"), "10");
  ASSERT_TRUE(game.Click(cards + "/Reward 1"));
  EXPECT_FALSE(game.Click(cards + "/Reward 1")) << "the card waits for the reply";
  ASSERT_TRUE(game.RunUntil([] { return HeadlessGame::Showing("GenericPopupScreen"); })) << "no message after the claim";
  EXPECT_EQ(game.Text("Canvas/GenericPopupScreen/Panel/Generic Text"), lobby::DailyLoginPopup::kClaimed);
  EXPECT_EQ(game.model().player()->playerCoins, coins + 10) << "credited once";
  EXPECT_FALSE(game.model().player()->playerCanClaimNewPlayerReward) << "one claim a day";
  ASSERT_TRUE(game.ClickInto("Canvas/GenericPopupScreen/Panel/Button Container/OkButton", "DailyLoginPopup"));
  ASSERT_TRUE(game.RunUntil([&] { return game.Active(cards + "/Reward 1/Mask/Claimed Label"); })) << "day 1 not claimed";
  for (int day = 1; day <= 7; ++day) EXPECT_FALSE(game.Click(cards + "/Reward " + std::to_string(day))) << day;
  ASSERT_TRUE(game.ClickInto("Canvas/DailyLoginPopup/Btn Close", "MainScreen"));

  // --- finding the other player by name, adding them, seeing them online
  OpponentProcess invitee(server.Url(), "invitee", "id decline accept giveup back recent:" + myID, folder_ / "invitee.id",
                          "/proc/self/exe", "SocialEndToEndTest.DISABLED_Invitee");
  ASSERT_TRUE(invitee.Started());
  ASSERT_TRUE(game.RunUntil([&] { return !invitee.PlayerID().empty() || invitee.Finished(); }, 60000ms));
  const std::string friendID = invitee.PlayerID();
  std::string friendName;
  {
    std::ifstream in(folder_ / "invitee.id");
    std::getline(in, friendName);
    std::getline(in, friendName);
  }
  ASSERT_FALSE(friendName.empty());
  ASSERT_TRUE(game.OpenFriends());
  auto* screen = toolkit::UIScreenManager::TryFind<lobby::FriendsListScreen>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(game.RunUntil([&] { return game.Active("Canvas/FriendsListScreen/NoFriendsContentPanel"); }))
      << "a new player has nobody";
  platform::LogCapture log;
  auto search = [&](const std::string& text) {
    screen->searchFriendInput->SetText(text);
    screen->searchFriendInput->onEndEdit.Invoke(screen->searchFriendInput->text());
  };
  // Bad names: refused by the server, the screen as it was, the failure in the log.
  search(std::string("Cat\x01", 4));
  ASSERT_TRUE(game.RunUntil([&] {
    return log.ContainsSubstring("RequestSearchPlayers, Response status: ERR_INVALID_PARAMS");
  })) << "no refusal of a control character";
  EXPECT_TRUE(game.Active("Canvas/FriendsListScreen/NoFriendsContentPanel"));
  // A name longer than the field takes is cut to its limit: nobody has it.
  search(std::string(10000, 'x'));
  EXPECT_EQ(screen->searchFriendInput->text().size(), 32u);
  ASSERT_TRUE(game.RunUntil([&] { return game.Entry("NoResult", true) != nullptr; }))
      << "no \"<No Result>\" row";
  EXPECT_EQ(game.Text(kList + std::string("/NoResult/PlayerName")), lobby::FriendsListScreen::kNoResult);

  search(friendName.substr(0, friendName.size() - 1));
  ASSERT_TRUE(game.RunUntil([&] { return game.Entry(friendID, true) != nullptr; })) << friendName << " was not found";
  EXPECT_TRUE(game.EntryShows(friendID, true, "OnlineStatus"));
  EXPECT_TRUE(game.EntryShows(friendID, true, "Btn Add Friend"));
  EXPECT_FALSE(game.EntryShows(friendID, true, "Btn Invite Friend")) << "not a friend yet";
  ASSERT_TRUE(game.Click(kList + std::string("/") + friendID + "/Btn Add Friend"));
  ASSERT_TRUE(game.RunUntil([&] { return game.EntryShows(friendID, true, "Btn Invite Friend"); }))
      << "the new friend is not listed online with an invite button";
  EXPECT_FALSE(game.EntryShows(friendID, true, "Btn Add Friend"));
  EXPECT_EQ(game.model().cachedFriends().size(), 1u);
  // A friend added twice stays one friend.
  net::NetworkController::Instance()->_RequestAddFriend(friendID);
  ASSERT_TRUE(game.RunUntil([&] { return log.ContainsSubstring("Response status: ERR_ALREADY_FRIENDS"); }));
  game.RunFor(200ms);
  EXPECT_EQ(game.model().cachedFriends().size(), 1u);
  EXPECT_EQ(game.model().player()->playerFriends->size(), 1u);

  // --- an invitation declined: the inviter is told at the table, and leaves it
  auto invite = [&] {
    ASSERT_TRUE(game.RunUntil([&] { return game.EntryShows(friendID, true, "Btn Invite Friend"); }));
    ASSERT_TRUE(game.Click(kList + std::string("/") + friendID + "/Btn Invite Friend"));
    ASSERT_TRUE(game.RunUntil([&] { return game.InScene("InnerGame") && game.model().table(); })) << "no friend table";
  };
  ASSERT_NO_FATAL_FAILURE(invite());
  ASSERT_TRUE(game.RunUntil([] { return HeadlessGame::Showing("GenericPopupScreen"); }, 60000ms)) << "the decline was not told";
  EXPECT_EQ(game.Text("ScreensCanvas/GenericPopupScreen/Panel/Generic Text"), "Your friend has declined the invitation!");
  ASSERT_TRUE(game.Click("ScreensCanvas/GenericPopupScreen/Panel/Button Container/OkButton"));
  ASSERT_TRUE(game.RunUntil([&] { return game.InScene("AllScreens") && HeadlessGame::Showing("MainScreen"); }))
      << "leaving the table does not lead back to the menu";

  // --- accepted: a FRIEND match, given up by the invitee, won here
  ASSERT_TRUE(game.OpenFriends());
  ASSERT_NO_FATAL_FAILURE(invite());
  ASSERT_TRUE(game.RunUntil([&] { return game.MatchStarted(); }, 60000ms)) << "the friend did not join";
  EXPECT_EQ(game.model().match()->matchLobbyType, "FRIEND");
  ASSERT_TRUE(game.RunUntil([&] { return game.ResultShown("Victory Screen Container"); }, 60000ms)) << "no victory";
  game.RunFor(1000ms);
  ASSERT_TRUE(game.BackToMenu());

  // --- each among the other's recent opponents
  ASSERT_TRUE(game.OpenFriends());
  ASSERT_TRUE(game.RunUntil([&] { return game.Entry(friendID, false) != nullptr; })) << "the friend is no recent opponent";
  EXPECT_FALSE(game.EntryShows(friendID, false, "Btn Add Friend")) << "already a friend";
  ASSERT_TRUE(game.RunUntil([&] { return invitee.Finished(); }, 60000ms));
  EXPECT_TRUE(invitee.Passed());
}

// An invitation accepted after its table has gone (the inviter left, the table closed):
// the server refuses the join, and the invitee is told so and taken back to the menu
// rather than left on the loading board.
TEST_F(SocialEndToEndTest, AnInvitationToATableThatIsGoneSaysSoAndLeadsBackToTheMenu) {
  ServerProcess server(folder_ / "server", 0, "--quiet");
  ASSERT_EQ(server.StartError(), "");
  ASSERT_TRUE(game.Start(folder_ / "invitee", server.Url()));
  ASSERT_TRUE(game.LogIn()) << "no login";
  auto* notice = toolkit::UIScreenManager::TryFind<lobby::FriendInviteNotification>();
  ASSERT_NE(notice, nullptr);
  auto inviter = std::make_shared<model::OtherPlayer>();
  inviter->_id = "gone-inviter";
  inviter->playerName = "Whiskers_1";
  notice->Setup(inviter, std::string("FRIEND_1"), std::string("table-that-closed"));
  toolkit::UIScreenManager::PushScreen(notice);
  ASSERT_TRUE(game.RunUntil([] { return HeadlessGame::Showing("FriendInviteNotification"); }));
  platform::LogCapture log;
  ASSERT_TRUE(game.Click("Canvas/FriendInviteNotification/Panel/Accept Btn"));
  ASSERT_TRUE(game.RunUntil([&] { return log.ContainsSubstring("Response status: ERR_TABLE_NOT_FOUND"); }));
  ASSERT_TRUE(game.RunUntil([] { return HeadlessGame::Showing("GenericPopupScreen"); })) << "the invitee is not told";
  EXPECT_TRUE(game.InScene("InnerGame"));
  EXPECT_EQ(game.Text("ScreensCanvas/GenericPopupScreen/Panel/Generic Text"), lobby::LobbyHooks::kTableGone);
  EXPECT_FALSE(game.model().table());
  EXPECT_FALSE(game.model().match());
  ASSERT_TRUE(game.Click("ScreensCanvas/GenericPopupScreen/Panel/Button Container/OkButton"));
  ASSERT_TRUE(game.RunUntil([&] { return game.InScene("AllScreens"); })) << "not taken back to the menu";
  ASSERT_TRUE(game.CloseWelcome());
  ASSERT_TRUE(game.RunUntil([] { return HeadlessGame::Showing("MainScreen"); }));
  EXPECT_FALSE(game.model().cachedRequestJoinFriendTable()) << "a later match would try the same table again";
  // The menu works: the friends list opens.
  EXPECT_TRUE(game.OpenFriends());
}

}  // namespace
}  // namespace e2e
