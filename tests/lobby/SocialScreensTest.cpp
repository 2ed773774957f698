// The friends list, the table invitation, the new-player calendar and the mock-up
// invite list, in the menu scene as the game ships it.
#include <gmock/gmock.h>

#include "LobbyFixture.h"
#include "RecordingSocket.h"
#include "lobby/LobbyHooks.h"
#include "lobby/social/SocialReplyHooks.h"
#include "model/request/RequestClaimNewPlayerReward.h"
#include "model/request/RequestSearchPlayers.h"
#include "model/response/ResponseClaimNewPlayerReward.h"
#include "model/response/ResponseFriendTableInvite.h"
#include "model/response/ResponseSearchPlayers.h"
#include "lobby/social/DailyLoginPopup.h"
#include "lobby/social/FriendInviteNotification.h"
#include "lobby/social/FriendsListScreen.h"
#include "lobby/social/InviteFriendsScreen.h"
#include "model/codec/CodecUtil.h"
#include "model/request/RequestJoinFriendTable.h"
#include "model/request/RequestJoinTable.h"
#include "model/response/ResponseGetFriends.h"
#include "model/response/ResponseGetRecentOpponents.h"
#include "model/response/ResponseJoinTable.h"
#include "model/response/ResponseLogin.h"
#include "net/GameClientModel.h"
#include "net/OuterGameOptions.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "toolkit/content/AllGallerySpriteList.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Builds a player as the server's lists carry them, with just the three fields the entries show.
// The friends list names each row after `_id` and writes `playerName` in its label, so tests find
// a row by "pal" and read "Pal" in it.
model::Ref<model::OtherPlayer> Other(const std::string& id, const std::string& name, bool online) {
  auto other = std::make_shared<model::OtherPlayer>();
  other->_id = id;
  other->playerName = name;
  other->online = online;
  return other;
}

// Shared ground for the screen tests. This class puts no recording socket under the menu, so its
// tests feed the model directly and call the screens' own methods where a server reply would do
// so. What goes out to the server is checked further down, in SocialRepliesTest.
class SocialScreensTest : public LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    LoadMenu();
  }

  // Hidden screens included.
  platform::GameObject* Find(const std::string& path) const {
    // Paths start below "Canvas" with the screen's name, as in
    // "FriendsListScreen/NoFriendsContentPanel". Without a canvas in the scene the result is null,
    // so callers check it or assert on it.
    platform::GameObject* canvas = runtime_->Find("Canvas");
    return canvas != nullptr ? toolkit::ChildDict::FindChild(*canvas, path) : nullptr;
  }
  // Reads the object's own flag, not its parents': a panel can read as active while the screen
  // that holds it is hidden. A missing object reads as inactive, so false does not tell hidden
  // from absent.
  bool Active(const std::string& path) const {
    platform::GameObject* object = Find(path);
    return object != nullptr && object->activeSelf();
  }
  template <class T>
  T* Screen() {
    return toolkit::UIScreenManager::TryFind<T>();
  }

  // The configuration a login would bring, from its JSON text.
  void GiveConfig(const std::string& json) {
    model::ResponseLogin login;
    // The login carries its configuration as compressed text, so the JSON is packed first and then
    // takes the same way into the model as a real login's.
    login.responseGameConfigData = *model::CodecUtil::CompressAsString(json);
    // An ASSERT in a helper leaves only the helper; the test that called it goes on. A broken JSON
    // text therefore shows up here first, and later failures in the same test follow from it.
    ASSERT_TRUE(model().UpdateWithResponseLogin(login).ok());
  }
  // Puts both lists into the model through the update calls for the two replies, replacing what an
  // earlier call left there. The screen does not change by this alone: its rows are rebuilt by
  // Refresh().
  void GiveLists(std::vector<model::Ref<model::OtherPlayer>> opponents, std::vector<model::Ref<model::OtherPlayer>> friends) {
    model::ResponseGetRecentOpponents o;
    o.responseOpponents = std::move(opponents);
    model().UpdateWithResponseGetRecentOpponents(o);
    model::ResponseGetFriends f;
    f.responseFriends = std::move(friends);
    model().UpdateWithResponseGetFriends(f);
  }
  // Opens the list from the main screen's button, so the main screen stays below it on the stack.
  // Right after opening only the headers show; tests that want rows call Refresh() next.
  void OpenFriends() {
    Click("MainScreen", "FriendsButton");
    Frames(2);
    ASSERT_EQ(CurrentName(), "FriendsListScreen");
  }
  void Refresh() {
    auto* screen = Screen<FriendsListScreen>();
    ASSERT_NE(screen, nullptr);
    // Runs the routine on the friends screen itself, which has to be open for that. A test that
    // refreshes a closed screen starts the routine on another screen instead.
    screen->StartRoutine(screen->RefreshFriendList());
    Frames(2);  // the refresh, then the end of the frame that destroys the old entries
  }
  // The names of "Friendlist"'s active children, in order.
  std::vector<std::string> Rows() const {
    // Hidden children are skipped, so a position in this result is not a child index. For
    // EntryAt() take the index from IndexOf(), which counts the hidden ones too.
    std::vector<std::string> names;
    platform::GameObject* list = Find("FriendsListScreen/Friends Scroll/Friendlist");
    // A name no row has, so that a missing list fails the comparison visibly instead of looking
    // like an empty one.
    if (list == nullptr) return {"<no list>"};
    for (std::size_t i = 0; i < list->transform().childCount(); ++i) {
      const platform::GameObject& child = list->transform().GetChild(i).gameObject();
      if (child.activeSelf()) names.push_back(child.name());
    }
    return names;
  }
  // What one entry shows: name, online, and which of the invite and add buttons.
  struct Shown {
    std::string name;
    bool online;
    bool invite;
    bool add;
    // Lets EXPECT_EQ compare a whole entry at once, so one line per row covers its name, its state
    // and both buttons.
    bool operator==(const Shown&) const = default;
  };
  // The index counts every child of the list, hidden ones included. Besides returning what the
  // entry shows, it checks two rules that hold for each entry read this way: exactly one of the
  // online and offline marks is active, and the pending mark is not, since that one appears when
  // an invitation is clicked.
  Shown EntryAt(std::size_t index) const {
    platform::GameObject* list = Find("FriendsListScreen/Friends Scroll/Friendlist");
    platform::GameObject& entry = list->transform().GetChild(index).gameObject();
    auto active = [&entry](const char* path) {
      platform::GameObject* object = toolkit::ChildDict::FindChild(entry, path);
      return object != nullptr && object->activeSelf();
    };
    const auto* label = toolkit::ChildDict::FindChild<platform::Label>(entry, "PlayerName");
    // The two flags must differ: both active or both hidden is a failure.
    EXPECT_NE(active("OnlineStatus"), active("OfflineStatus")) << entry.name();
    EXPECT_FALSE(active("Pending Status")) << entry.name();
    return {label != nullptr ? label->text() : "?", active("OnlineStatus"), active("Btn Invite Friend"), active("Btn Add Friend")};
  }
  // Returns the first child with the name. A player in both sections has two rows of the same
  // name, and the one under the recent matches is found; to reach the other, count on from
  // "Friends Subtitle". An unknown row is recorded as a failure and gives 0, so the test continues
  // with the first child.
  std::size_t IndexOf(const std::string& row) const {
    platform::GameObject* list = Find("FriendsListScreen/Friends Scroll/Friendlist");
    for (std::size_t i = 0; i < list->transform().childCount(); ++i) {
      if (list->transform().GetChild(i).gameObject().name() == row) return i;
    }
    ADD_FAILURE() << "no row " << row;
    return 0;
  }
  // Raises the click on a button below a given object, for entries that are reached by pointer and
  // not by a screen's name.
  void ClickIn(platform::GameObject& root, const std::string& path) {
    auto* button = toolkit::ChildDict::FindChild<platform::Button>(root, path);
    ASSERT_NE(button, nullptr) << path;
    button->onClick.Invoke();
  }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& event : analytics_.events()) names.push_back(event.name);
    return names;
  }
};

// --------------------------------------------------------------------- friends list

TEST_F(SocialScreensTest, BothListsEmptyShowTheNoFriendsPanelInsteadOfTheList) {
  GivePlayer("me", "Tabby");
  OpenFriends();
  Refresh();
  EXPECT_TRUE(Active("FriendsListScreen/NoFriendsContentPanel"));
  EXPECT_FALSE(Active("FriendsListScreen/Friends Scroll/Friendlist"));
  // The refresh has to lower its flag on this path too, where it ends without building a single
  // entry.
  EXPECT_FALSE(Screen<FriendsListScreen>()->isFriendListRefreshing());
}

TEST_F(SocialScreensTest, OpponentsAndFriendsShowTheButtonsTheirStateAllows) {
  auto me = GivePlayer("me", "Tabby");
  // "pal" and "away" are this player's friends; "rival" and "ghost" are not. With online and
  // offline players on both sides, the two lists below cover each combination of section and
  // state, and Pal stands in both.
  me->playerFriends = std::vector<model::Text>{"pal", "away"};
  GiveLists({Other("rival", "Rival", true), Other("ghost", "Ghost", false), Other("pal", "Pal", true)},
            {Other("pal", "Pal", true), Other("away", "Away", false)});
  OpenFriends();
  Refresh();
  EXPECT_FALSE(Active("FriendsListScreen/NoFriendsContentPanel"));
  // Pal gets a row in each section; neither list is cleaned of players found in the other.
  EXPECT_THAT(Rows(), ElementsAre("Recent Matches Subtitle", "rival", "ghost", "pal", "Divider Container", "Friends Subtitle",
                                  "pal", "away"));
  // The rows are addressed by their distance from the section's header, because IndexOf("pal")
  // would stop at the recent match and never reach the friend's row.
  const std::size_t recent = IndexOf("Recent Matches Subtitle");
  const std::size_t friends = IndexOf("Friends Subtitle");
  EXPECT_EQ(EntryAt(recent + 1), (Shown{"Rival", true, false, true})) << "an opponent who is no friend: add, online or not";
  EXPECT_EQ(EntryAt(recent + 2), (Shown{"Ghost", false, false, true}));
  EXPECT_EQ(EntryAt(recent + 3), (Shown{"Pal", true, false, false})) << "an opponent who is a friend: no button";
  EXPECT_EQ(EntryAt(friends + 1), (Shown{"Pal", true, true, false})) << "an online friend: invite only";
  EXPECT_EQ(EntryAt(friends + 2), (Shown{"Away", false, false, false})) << "an offline friend: neither";

  // A second refresh replaces the entries instead of adding to them.
  GiveLists({}, {Other("away", "Away", true)});
  Refresh();
  // The recent matches header stays above an empty section as long as the other list has somebody
  // in it. Only when both are empty does the panel without friends take over.
  EXPECT_THAT(Rows(), ElementsAre("Recent Matches Subtitle", "Divider Container", "Friends Subtitle", "away"));
  // Away is the same friend as before but online in the new reply, which is enough to turn
  // "neither button" into "invite".
  EXPECT_EQ(EntryAt(IndexOf("away")), (Shown{"Away", true, true, false}));
}

TEST_F(SocialScreensTest, ARefreshWhileTheScreenIsClosedOnlyKeepsTheLists) {
  // The lists are in the model before the screen is ever opened, so any row seen later can be
  // traced to the refresh that built it.
  GiveLists({Other("rival", "Rival", true)}, {});
  auto* screen = Screen<FriendsListScreen>();
  ASSERT_NE(screen, nullptr);
  // The network controller runs the refresh; the screen is not shown.
  auto* main = toolkit::UIScreenManager::Get("MainScreen");
  main->StartRoutine(screen->RefreshFriendList());
  Frames(2);
  // Refreshing a screen that is not shown is an ordinary case and must not log an error.
  EXPECT_TRUE(log_.Texts(platform::LogLevel::Error).empty());
  OpenFriends();
  EXPECT_THAT(Rows(), ElementsAre("Recent Matches Subtitle", "Divider Container", "Friends Subtitle"))
      << "the template and headers only, until the replies of this visit";
  Refresh();
  // No new lists were given since the start of the test: the refresh builds its rows from what the
  // model kept while the screen was closed.
  EXPECT_THAT(Rows(), ElementsAre("Recent Matches Subtitle", "rival", "Divider Container", "Friends Subtitle"));
}

TEST_F(SocialScreensTest, SearchResultsHideTheHeadersAndClearingTheTextBringsTheListsBack) {
  auto me = GivePlayer("me", "Tabby");
  // "away" is a friend by this record but missing from the friends reply below. The search result
  // for it still offers no add button, so the record's ids decide who is a friend there, not the
  // list of friends.
  me->playerFriends = std::vector<model::Text>{"pal", "away"};
  GiveLists({Other("rival", "Rival", true)}, {Other("pal", "Pal", true)});
  OpenFriends();
  Refresh();
  auto* screen = Screen<FriendsListScreen>();

  screen->PopulateSearchPlayers({});
  Frames(1);
  // An empty result is a single row of its own, and the headers and earlier rows are hidden. An
  // empty search does not bring up the panel for a player without friends.
  EXPECT_THAT(Rows(), ElementsAre("NoResult"));
  // The message is shown in an ordinary entry, so it can be read like one: the text takes the
  // place of the name, the offline mark is on, and neither button is offered.
  EXPECT_EQ(EntryAt(IndexOf("NoResult")), (Shown{FriendsListScreen::kNoResult, false, false, false}));
  EXPECT_FALSE(Active("FriendsListScreen/NoFriendsContentPanel"));

  // One player for each pairing: Pal is an online friend, Newcomer is online and no friend, Away
  // is an offline friend, Far is neither. In that order they get invite, add, nothing and add.
  screen->PopulateSearchPlayers({Other("pal", "Pal", true), Other("new", "Newcomer", true), Other("away", "Away", false),
                                 Other("far", "Far", false)});
  Frames(1);
  EXPECT_THAT(Rows(), ElementsAre("pal", "new", "away", "far"));
  const std::size_t first = IndexOf("pal");
  EXPECT_EQ(EntryAt(first), (Shown{"Pal", true, true, false}));
  EXPECT_EQ(EntryAt(first + 1), (Shown{"Newcomer", true, false, true}));
  EXPECT_EQ(EntryAt(first + 2), (Shown{"Away", false, false, false}));
  EXPECT_EQ(EntryAt(first + 3), (Shown{"Far", false, false, true}));

  ASSERT_NE(screen->searchFriendInput.get(), nullptr) << "the scene sets the search field";
  screen->searchFriendInput->SetText("");
  screen->searchFriendInput->onEndEdit.Invoke("");  // as the field does when editing ends
  Frames(1);
  // Both sections return without another Refresh() or a new reply; the screen takes them from the
  // lists it already had.
  EXPECT_THAT(Rows(), ElementsAre("Recent Matches Subtitle", "rival", "Divider Container", "Friends Subtitle", "pal"));
}

TEST_F(SocialScreensTest, InvitingAnOnlineFriendLeavesAFriendTableJoinAndLoadsTheMatch) {
  auto me = GivePlayer("me", "Tabby");
  me->playerFriends = std::vector<model::Text>{"pal"};
  GiveLists({}, {Other("pal", "Pal", true)});
  // Set to true so that the check below can see the invitation clear it. A table with a friend is
  // not a game against the computer.
  net::OuterGameOptions::VersusAI = true;
  OpenFriends();
  Refresh();
  // Looked up after the refresh, since a refresh destroys the old entries and a pointer taken
  // earlier would not survive it.
  platform::GameObject* entry = Find("FriendsListScreen/Friends Scroll/Friendlist/pal");
  ASSERT_NE(entry, nullptr);
  ClickIn(*entry, "Btn Invite Friend");
  // Checked before any frame has run: the click itself marks the entry as pending, and the scene
  // change comes later.
  EXPECT_TRUE(toolkit::ChildDict::FindChild(*entry, "Pending Status")->activeSelf());
  EXPECT_TRUE(log_.Contains("DEBUG - FriendListScreen - InviteFriend - playerID: pal"));
  const auto& join = model().cachedRequestJoinTable();
  // The invitation is not sent from the menu. It leaves a join request for the friend lobby and
  // the friend's id in the model, and then the match is loaded.
  ASSERT_NE(join, nullptr);
  EXPECT_EQ(join->requestLobbyType, model::Lobby::LobbyType::FRIEND);
  EXPECT_EQ(join->requestLobbyNum, 1);
  EXPECT_EQ(join->requestColour, 0);
  EXPECT_EQ(model().cachedInviteFriendID(), "pal");
  EXPECT_FALSE(net::OuterGameOptions::VersusAI);
  ASSERT_FALSE(analytics_.events().empty());
  const auto& event = analytics_.events().back();
  EXPECT_EQ(event.name, "invite_friend");
  // The order of the event's parameters does not matter, only that these two are there and no
  // others.
  EXPECT_THAT(event.parameters, ::testing::UnorderedElementsAre(std::pair<std::string, std::string>{"invited_player_id", "pal"},
                                                                 std::pair<std::string, std::string>{"player_id", "me"}));
  Frames(2);
  // The marker is looked for only after the frames in which the scene changes, so everything about
  // the menu had to be checked before.
  EXPECT_NE(runtime_->Find("MatchMarker"), nullptr);
}

TEST_F(SocialScreensTest, AddingAPlayerIsLoggedAndAsked) {
  GivePlayer("me", "Tabby");
  // Rival is offline on purpose: adding depends only on not being a friend yet, so the button is
  // there all the same.
  GiveLists({Other("rival", "Rival", false)}, {});
  OpenFriends();
  Refresh();
  platform::GameObject* entry = Find("FriendsListScreen/Friends Scroll/Friendlist/rival");
  ASSERT_NE(entry, nullptr);
  ClickIn(*entry, "Btn Add Friend");
  EXPECT_TRUE(log_.Contains("DEBUG - FriendListScreen - AddFriend - playerID: rival"));
}

// ----------------------------------------------------------------- the invitation

TEST_F(SocialScreensTest, EachInvitationNamesItsOwnInviterAndTheLobbysTurnClock) {
  // The lobby's id leads to its type and number ("FRIEND", 1), and these lead to its settings. The
  // clock is in milliseconds: 3723000 is 3723 seconds, that is 3600 + 120 + 3, shown as "1 Hour 2
  // Min 3 Sec".
  GiveConfig(R"({"configLobby":{"configLobbyMap":{"FRIEND":{"1":{"lobbyID":"FRIEND_1","lobbyType":"FRIEND","lobbyNum":1,)"
             R"("lobbyPlayerCountdownTime":3723000}}},"configLobbyByID":{"FRIEND_1":{"item1":"FRIEND","item2":1}}}})");
  auto* notice = Screen<FriendInviteNotification>();
  ASSERT_NE(notice, nullptr);
  // The shown name ends at the first underscore: "Tom_the_Cat" becomes "Tom", not "Tom_the".
  notice->Setup(Other("a", "Tom_the_Cat", true), "FRIEND_1", "table-1");
  toolkit::UIScreenManager::PushScreen(notice);
  Frames(2);
  EXPECT_EQ(LabelText("FriendInviteNotification/Panel/Subtitle"), "Tom invites you to a friendly match!");
  EXPECT_EQ(LabelText("FriendInviteNotification/Panel/Duration"), "1 Hour 2 Min 3 Sec");
  // A second invitation reaches the same notice while it is open. Its texts are written by Setup()
  // itself, so they are read without waiting a frame, and nothing of the first inviter may remain.
  notice->Setup(Other("b", "Mia", true), "NO_SUCH_LOBBY", "table-2");
  EXPECT_EQ(LabelText("FriendInviteNotification/Panel/Subtitle"), "Mia invites you to a friendly match!");
  EXPECT_EQ(LabelText("FriendInviteNotification/Panel/Duration"), "1 Hour 2 Min 3 Sec") << "an unknown lobby keeps the text";
  EXPECT_EQ(notice->tableID, "table-2");
  // An underscore at the very start leaves an empty name; there is no fallback to the full one.
  EXPECT_EQ(FriendInviteNotification::ShortName("_x"), "");
}

TEST_F(SocialScreensTest, AcceptingLeavesTheFriendTableJoinAndLoadsTheMatch) {
  auto* notice = Screen<FriendInviteNotification>();
  // This test gives no lobby configuration. Accepting needs only the table's id, so the notice
  // works even if its clock cannot be looked up.
  notice->Setup(Other("a", "Tom", true), "FRIEND_1", "table-1");
  toolkit::UIScreenManager::PushScreen(notice);
  Frames(2);
  net::OuterGameOptions::VersusAI = true;
  Click("FriendInviteNotification", "Accept Btn");
  // Accepting fills a different request from the one inviting fills: this one names an existing
  // table, the other asks for a lobby. Both are left in the model before the match loads.
  const auto& join = model().cachedRequestJoinFriendTable();
  ASSERT_NE(join, nullptr);
  EXPECT_EQ(join->requestTableID, "table-1");
  EXPECT_TRUE(join->requestAcceptInvitation);
  EXPECT_FALSE(net::OuterGameOptions::VersusAI);
  Frames(2);
  EXPECT_NE(runtime_->Find("MatchMarker"), nullptr);
}

TEST_F(SocialScreensTest, DecliningClosesTheNoticeAndAnInvitationWithoutTableOnlyLogs) {
  auto* notice = Screen<FriendInviteNotification>();
  notice->Setup(Other("a", "Tom", true), "FRIEND_1", "table-1");
  toolkit::UIScreenManager::PushScreen(notice);
  Frames(2);
  Click("FriendInviteNotification", "Decline Btn");
  Frames(8);
  EXPECT_THAT(StackNames(), ElementsAre("MainScreen"));
  // Declining must leave no join behind, or the next match to load would find a table the player
  // turned down.
  EXPECT_EQ(model().cachedRequestJoinFriendTable(), nullptr);

  // Without a table the answer closes the notice itself, once, and sends nothing.
  Click("MainScreen", "FriendsButton");
  // The friends list is opened under the notice so that closing twice would show: a second pop
  // would take this screen away and leave only "MainScreen".
  Frames(2);
  notice->Setup(Other("a", "Tom", true), "FRIEND_1", std::nullopt);
  toolkit::UIScreenManager::PushScreen(notice);
  Frames(2);
  // The log is emptied so that the exact comparison below holds just the errors of this one
  // answer.
  log_.Clear();
  Click("FriendInviteNotification", "Decline Btn");
  Frames(8);
  EXPECT_THAT(StackNames(), ElementsAre("MainScreen", "FriendsListScreen"));
  EXPECT_EQ(log_.Texts(platform::LogLevel::Error), std::vector<std::string>{"Failed to join friend table due to tableID is null!"});
}

// ------------------------------------------------------------------- the calendar

class CalendarTest : public SocialScreensTest {
 protected:
  // One day for each way a card can look: coins, a piece set, a board, both together, and a
  // currency the cards have no panel for. Day 2 writes "siamese" in lower case on purpose, to show
  // that the thumbnail is found whatever the case.
  static constexpr const char* kCalendar =
      R"({"configMain":{"configNewPlayerRewards":{)"
      R"("1":[{"currencyType":"COINS","currencyAmount":1250}],)"
      R"("2":[{"currencyType":"PIECE_SKIN","currencyTypeDetail":"siamese","currencyAmount":1}],)"
      R"("3":[{"currencyType":"BOARD_SKIN","currencyTypeDetail":"Crimson","currencyAmount":1}],)"
      R"("4":[{"currencyType":"BOARD_SKIN","currencyTypeDetail":"Forest","currencyAmount":1},)"
      R"(     {"currencyType":"PIECE_SKIN","currencyTypeDetail":"Persian","currencyAmount":1}],)"
      R"("5":[{"currencyType":"GEMS","currencyAmount":3}]}}})";

  void SetUp() override {
    SocialScreensTest::SetUp();
    // The gallery's picture lists, as the loading overlay brings them.
    auto& gallery = runtime_->CreateGameObject("Gallery").AddComponent<toolkit::AllGallerySpriteList>();
    gallery.PreInit();
    gallery.Init();
    ASSERT_TRUE(RunUntil([&gallery] { return gallery.SkinThumbnails != nullptr; }));
  }
  // `claimed` is a number of days, not a day: with 2 claimed, day 3 is next. The configuration and
  // the player have to be in place before the click, because the cards are built from them when
  // the popup is shown.
  void Open(std::int32_t claimed, bool canClaim, const char* calendar = kCalendar) {
    GiveConfig(calendar);
    auto me = GivePlayer("me", "Tabby");
    me->playerNewPlayerRewardsClaimed = claimed;
    me->playerCanClaimNewPlayerReward = canClaim;
    Click("MainScreen", "BonusButton");
    Frames(2);
    ASSERT_EQ(CurrentName(), "DailyLoginPopup");
  }
  // Cards are named after their day, not their position. In a calendar with days 1 and 3 the
  // second card is still "Reward 3", and asking for day 2 gives null.
  platform::GameObject* Card(int day) const {
    return Find(std::string(DailyLoginPopup::kCardContainer).insert(0, "DailyLoginPopup/") + "/Reward " + std::to_string(day));
  }
  // False also for a day without a card, while the text, sprite and click helpers below need the
  // card to exist.
  bool CardActive(int day, const char* path) const {
    platform::GameObject* card = Card(day);
    platform::GameObject* child = card != nullptr ? toolkit::ChildDict::FindChild(*card, path) : nullptr;
    return child != nullptr && child->activeSelf();
  }
  std::string CardText(int day, const char* path) const {
    const auto* label = toolkit::ChildDict::FindChild<platform::Label>(*Card(day), path);
    return label != nullptr ? label->text() : "<none>";
  }
  std::string CardSprite(int day, const char* path) const {
    const auto* image = toolkit::ChildDict::FindChild<platform::Image>(*Card(day), path);
    return image != nullptr && image->sprite != nullptr ? image->sprite->name : "<none>";
  }
  bool Clickable(int day) const { return Card(day)->GetComponent<platform::Button>()->interactable; }
  std::size_t CardCount() const {
    return Find(std::string("DailyLoginPopup/") + DailyLoginPopup::kCardContainer)->transform().childCount();
  }
};

TEST_F(CalendarTest, TwoDaysClaimedMakeTheThirdTheCardToClick) {
  Open(2, true);
  ASSERT_EQ(CardCount(), 5u);
  for (int day = 1; day <= 5; ++day) {
    SCOPED_TRACE(day);
    // With two days claimed, days 1 and 2 carry the claimed label and days 3 to 5 their number; a
    // card never shows both.
    EXPECT_EQ(CardActive(day, "Mask/Claimed Label"), day <= 2);
    EXPECT_EQ(CardActive(day, "Mask/Day Label"), day > 2);
    if (day > 2) {
      EXPECT_EQ(CardText(day, "Mask/Day Label/Text"), "DAY " + std::to_string(day));
    }
    // Despite its name, this highlight marks the card that can be claimed now, not those already
    // claimed. It goes together with the button being clickable.
    EXPECT_EQ(CardActive(day, "Claimed Highlight"), day == 3);
    EXPECT_EQ(Clickable(day), day == 3);
  }
}

// The same two claimed days as in the test above, but the player may not claim yet: day 3 loses
// both its highlight and its click.
TEST_F(CalendarTest, WithoutAClaimAllowedNoCardIsClickable) {
  Open(2, false);
  for (int day = 1; day <= 5; ++day) {
    EXPECT_FALSE(Clickable(day)) << day;
    EXPECT_FALSE(CardActive(day, "Claimed Highlight")) << day;
  }
}

TEST_F(CalendarTest, EachCardShowsItsRewardsPanel) {
  Open(0, true);
  // Coins: the amount with group separators.
  EXPECT_TRUE(CardActive(1, "Mask/Chips Reward"));
  EXPECT_EQ(CardText(1, "Mask/Chips Reward/Price Container/Coin Amount"), "1,250");
  EXPECT_FALSE(CardActive(1, "Mask/Skin Reward"));
  // A piece set alone, found in any case.
  EXPECT_TRUE(CardActive(2, "Mask/Skin Reward"));
  EXPECT_EQ(CardSprite(2, "Mask/Skin Reward"), "Siamese");
  // A board alone: the combined panel with the board only.
  EXPECT_TRUE(CardActive(3, "Mask/Skin + Board Reward"));
  EXPECT_EQ(CardSprite(3, "Mask/Skin + Board Reward/Board Reward"), "Crimson");
  // The combined panel serves two cases. With a board alone its piece part is hidden; day 4 uses
  // the same panel with both parts on.
  EXPECT_FALSE(CardActive(3, "Mask/Skin + Board Reward/Skin Reward"));
  // Both: both thumbnails.
  EXPECT_TRUE(CardActive(4, "Mask/Skin + Board Reward"));
  EXPECT_EQ(CardSprite(4, "Mask/Skin + Board Reward/Board Reward"), "Forest");
  EXPECT_TRUE(CardActive(4, "Mask/Skin + Board Reward/Skin Reward"));
  EXPECT_EQ(CardSprite(4, "Mask/Skin + Board Reward/Skin Reward"), "Persian");
  // None of the four kinds: no content panel.
  for (const char* panel : {"Mask/Chips Reward", "Mask/Skin Reward", "Mask/Skin + Board Reward"}) EXPECT_FALSE(CardActive(5, panel));
}

TEST_F(CalendarTest, ShowingTwiceBuildsOnceAndClosingTakesTheCardsAway) {
  Open(0, true);
  auto* popup = Screen<DailyLoginPopup>();
  EXPECT_TRUE(popup->populated);
  // If each showing built its own cards, there would be ten here.
  EXPECT_EQ(CardCount(), 5u) << "a push shows the screen twice";
  Click("DailyLoginPopup", "Btn Close");
  Frames(10);
  EXPECT_FALSE(popup->populated);
  // The cards and the flag go together: with the flag still set and the cards gone, the next
  // opening could stay empty.
  EXPECT_EQ(CardCount(), 0u);
}

TEST_F(CalendarTest, AClickedCardWaitsForTheReplyAndTheReplysStatusIsShown) {
  Open(0, true);
  auto* popup = Screen<DailyLoginPopup>();
  // No connection: nothing is sent, and the card stays as it was.
  Click("DailyLoginPopup", std::string(DailyLoginPopup::kCardContainer) + "/Reward 1");
  EXPECT_TRUE(log_.Contains("DailyLoginPopup - no connection to claim the reward with"));
  // A claim that was never sent must not count as pending, since no reply would come to end the
  // wait.
  EXPECT_FALSE(popup->claimPending());

  struct Case {
    const char* status;
    std::int32_t claimedAfter;
    const char* message;
  };
  for (const Case& c : {Case{"ERR_NO_REWARDS", 0, "The reward could not be claimed (ERR_NO_REWARDS)."},
                        Case{"SUCCESS", 1, DailyLoginPopup::kClaimed}}) {
    SCOPED_TRACE(c.status);
    // OnClaimNewPlayerRewards() is given only the status, so the player is first put in the state
    // the reply would have left: after the refusal 0 days claimed and still allowed to claim,
    // after the success 1 day claimed and no longer allowed.
    model().player()->playerNewPlayerRewardsClaimed = c.claimedAfter;
    model().player()->playerCanClaimNewPlayerReward = c.claimedAfter == 0;
    popup->OnClaimNewPlayerRewards(c.status);
    Frames(3);
    EXPECT_EQ(CurrentName(), "GenericPopupScreen");
    EXPECT_EQ(LabelText("GenericPopupScreen/Panel/Generic Text"), c.message);
    EXPECT_EQ(CardCount(), 5u) << "rebuilt from the player the reply left";
    EXPECT_EQ(CardActive(1, "Mask/Claimed Label"), c.claimedAfter == 1);
    EXPECT_EQ(Clickable(1), c.claimedAfter == 0);
    // The message is closed again so that the second pass starts with the calendar on top, as the
    // first did.
    toolkit::UIScreenManager::PopScreen();
    Frames(8);
  }
  // Hidden, a late reply changes nothing here.
  Click("DailyLoginPopup", "Btn Close");
  Frames(8);
  // The popup is closed by now, so even a success opens no message over the main screen.
  popup->OnClaimNewPlayerRewards("SUCCESS");
  Frames(3);
  EXPECT_THAT(StackNames(), ElementsAre("MainScreen"));
}

TEST_F(CalendarTest, AGapOrANegativeAmountIsLoggedAndShowsNoReward) {
  // One day is claimed, so day 2 would be next, but the calendar goes from 1 to 3. This brings out
  // two messages, one for the gap and one for the missing card to claim.
  Open(1, true,
       R"({"configMain":{"configNewPlayerRewards":{"1":[{"currencyType":"COINS","currencyAmount":10}],)"
       R"("3":[{"currencyType":"COINS","currencyAmount":-50}]}}})");
  EXPECT_TRUE(log_.Contains("DailyLoginPopup - the calendar has no day 2"));
  EXPECT_TRUE(log_.Contains("DailyLoginPopup - the calendar has no day 2 to claim"));
  EXPECT_TRUE(log_.Contains("DailyLoginPopup - day 3 gives a negative amount of coins (-50)"));
  // The gap gets no empty card: only days 1 and 3 are built.
  EXPECT_EQ(CardCount(), 2u);
  // Day 3 keeps its card despite the negative amount; just the coin panel stays hidden.
  EXPECT_FALSE(CardActive(3, "Mask/Chips Reward"));
  EXPECT_FALSE(Clickable(1));
  EXPECT_FALSE(Clickable(3)) << "only the day after the last claimed one";
}

TEST_F(CalendarTest, GroupSeparators) {
  // 999 and 1000 stand on either side of the first separator, 1234567 needs two, and -1500 shows
  // that the sign is kept in front and not counted as a digit.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-1500, "-1,500"}};
  for (const auto& [amount, text] : cases) EXPECT_EQ(DailyLoginPopup::GroupedAmount(amount), text) << amount;
}

TEST_F(SocialScreensTest, TheCalendarDrawsUnderThePromotionPushedOverIt) {
  platform::GameObject* calendar = Find("DailyLoginPopup");
  platform::GameObject* promo = Find("PromoPopUp");
  ASSERT_NE(calendar, nullptr);
  ASSERT_NE(promo, nullptr);
  // Siblings are drawn in order, so the lower index lies underneath. The order comes from the
  // scene itself; neither popup is opened here.
  EXPECT_LT(calendar->transform().GetSiblingIndex(), promo->transform().GetSiblingIndex());
}

// ------------------------------------------------------------------ the mock-up

TEST_F(SocialScreensTest, TheMockUpListHoldsThirteenSamplePlayersAndFlipsAnOnlineOne) {
  platform::GameObject* list = Find("InviteFriendsScreen/FriendList");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->transform().childCount(), InviteFriendsScreen::kSampleNames.size());
  platform::GameObject* online = nullptr;
  for (std::size_t i = 0; i < list->transform().childCount(); ++i) {
    platform::GameObject& entry = list->transform().GetChild(i).gameObject();
    EXPECT_TRUE(entry.activeSelf());
    EXPECT_EQ(toolkit::ChildDict::FindChild<platform::Label>(entry, "PlayerName")->text(), InviteFriendsScreen::kSampleNames[i]);
    // Which players are online comes from a seeded draw, so the test does not name them. It reads
    // the mark and checks that the rest of the entry agrees: only online players have the add
    // button and can be pressed at all.
    const bool isOnline = toolkit::ChildDict::FindChild(entry, "OnlineStatus")->activeSelf();
    EXPECT_EQ(toolkit::ChildDict::FindChild(entry, "Btn Add")->activeSelf(), isOnline);
    EXPECT_NE(toolkit::ChildDict::FindChild(entry, "OfflineStatus")->activeSelf(), isOnline);
    EXPECT_FALSE(toolkit::ChildDict::FindChild(entry, "InviteStatus")->activeSelf());
    EXPECT_EQ(entry.GetComponent<platform::Button>() != nullptr, isOnline);
    if (isOnline && online == nullptr) online = &entry;
  }
  ASSERT_NE(online, nullptr) << "the seeded draw marks some online";
  // Pressed() takes no argument and finds its entry through the current selection, so the entry
  // has to be selected first.
  platform::EventSystem::Of(*runtime_).SetSelectedGameObject(online);
  Screen<InviteFriendsScreen>()->Pressed();
  EXPECT_FALSE(toolkit::ChildDict::FindChild(*online, "Btn Add")->activeSelf());
  EXPECT_TRUE(toolkit::ChildDict::FindChild(*online, "InviteStatus")->activeSelf());
  EXPECT_TRUE(toolkit::ChildDict::FindChild(*online, "Btn Cancel")->activeSelf());
  // The selection has not changed, so a second press meets the same entry and turns it back.
  Screen<InviteFriendsScreen>()->Pressed();
  EXPECT_TRUE(toolkit::ChildDict::FindChild(*online, "Btn Add")->activeSelf());
  EXPECT_FALSE(toolkit::ChildDict::FindChild(*online, "InviteStatus")->activeSelf());
}

}  // namespace
}  // namespace lobby::testing

// ------------------------------------------------ the replies through the controller

namespace lobby::testing {
namespace {

// The tests from the reply's side: a message is handed to the controller's listener, passes
// through the hooks to the screens, and whatever the screens send in answer is read from `sent_`.
class SocialRepliesTest : public RecordedLobbyFixture {
 protected:
  void SetUp() override {
    RecordedLobbyFixture::SetUp();
    net::NetworkHooks hooks = net::NetworkHooks::Of(std::make_shared<LobbyHooks>());
    // The friends' replies go to the hooks under test. This is a set of its own, built before the
    // menu loads; the account hooks the base fixture assigned are not added to it.
    hooks.friends = std::make_shared<SocialReplyHooks>();
    net::NetworkController::SetHooks(std::move(hooks));
    LoadMenu();
    // The server status is left unanswered here, unlike in LoadMenuAndConnect(), so the main
    // screen's login does not go out and the tests give the player themselves where they need one.
    Frames(25);  // the controller connects a second after it starts
    ASSERT_NE(socket_, nullptr);
    ASSERT_NE(socket_->listener(), nullptr);
  }
  // The recording socket does not keep the reply handlers it is given, so a reply can reach the
  // controller only through the listener. The frames afterwards let the screens react to it.
  void Push(const model::Ref<model::ResponseMessage>& reply) {
    socket_->listener()->OnResponseMessage(nullptr, reply);
    Frames(3);
  }
  std::vector<model::Ref<model::RequestMessage>> SentOf(std::string_view typeName) const {
    std::vector<model::Ref<model::RequestMessage>> out;
    for (const SentRequest& s : sent_) {
      // A server status request is recorded without a message, so the pointer is checked before
      // its type. The result covers everything sent since the test began, not just since the last
      // call.
      if (s.request && s.request->_class == typeName) out.push_back(s.request);
    }
    return out;
  }
  model::Ref<model::ResponseFriendTableInvite> Invitation(const std::string& table) {
    auto reply = std::make_shared<model::ResponseFriendTableInvite>();
    reply->responseStatus = "SUCCESS";
    reply->responseSuccessfulInvites = std::vector<model::Text>{};
    // The name has an underscore so that the notice shows "Tom", while the log messages name the
    // inviter by the id, "host".
    reply->responseFriend = Other("host", "Tom_Cat", true);
    reply->responseLobbyID = "FRIEND_1";
    reply->responseTableID = table;
    return reply;
  }
};

TEST_F(SocialRepliesTest, AnInvitationOpensTheNoticeAndADeclineIsSent) {
  Push(Invitation("table-1"));
  Frames(8);
  EXPECT_EQ(CurrentName(), "FriendInviteNotification");
  EXPECT_EQ(LabelText("FriendInviteNotification/Panel/Subtitle"), "Tom invites you to a friendly match!");
  Click("FriendInviteNotification", "Panel/Decline Btn");
  Frames(8);
  const auto declines = SentOf(model::RequestJoinFriendTable::kTypeName);
  // Exactly one: the button's answer goes out once, although closing the notice follows from the
  // same click. Unlike an acceptance, it is sent from the menu and loads no match.
  ASSERT_EQ(declines.size(), 1u);
  const auto* decline = dynamic_cast<const model::RequestJoinFriendTable*>(declines[0].get());
  ASSERT_NE(decline, nullptr);
  EXPECT_EQ(decline->requestTableID, "table-1");
  EXPECT_FALSE(decline->requestAcceptInvitation);
  EXPECT_EQ(CurrentName(), "MainScreen");
}

TEST_F(SocialRepliesTest, AnInvitationDuringAMatchIsDeclinedAtOnce) {
  // With the match scene loaded the menu's screens are gone, but the controller still hears the
  // socket and has to answer by itself.
  ASSERT_TRUE(runtime_->LoadScene("InnerGame").ok());
  Frames(2);
  Push(Invitation("table-2"));
  EXPECT_TRUE(log_.Contains("FriendInviteNotification - an invitation from host came during a match: declined"));
  const auto declines = SentOf(model::RequestJoinFriendTable::kTypeName);
  ASSERT_EQ(declines.size(), 1u);
  // The cast to a reference throws if the message is of another type, so it needs no null check of
  // its own.
  EXPECT_FALSE(dynamic_cast<const model::RequestJoinFriendTable&>(*declines[0]).requestAcceptInvitation);
}

// The inviter has just added this player, whose record learns of the friendship only with
// its next update: the notice opens all the same, with one line, and the lists stay as
// they were.
TEST_F(SocialRepliesTest, AnInvitationFromAPlayerNotYetAmongTheFriendsOpensTheNoticeWithALine) {
  // The same invitation comes twice, first from a friend and then from somebody the player's
  // record does not list. Only the extra log line may differ between the two passes.
  for (const bool known : {true, false}) {
    SCOPED_TRACE(known ? "a friend" : "not yet a friend");
    log_.Clear();
    model::Ref<model::Player> me = GivePlayer("me", "Tabby");
    me->playerFriends = known ? std::vector<model::Text>{"host"} : std::vector<model::Text>{};
    Push(Invitation("table-1"));
    Frames(8);
    EXPECT_EQ(CurrentName(), "FriendInviteNotification");
    EXPECT_EQ(log_.Contains("FriendInviteNotification - an invitation from host, not yet among this player's friends"),
              !known);
    // The invitation must not add the inviter to the player's friends: 1 stays 1 and 0 stays 0.
    EXPECT_EQ(me->playerFriends->size(), known ? 1u : 0u);
    EXPECT_TRUE(net::GameClientModel::Instance()->cachedFriends().empty());
    // Declining closes the notice, so the second pass starts from the main screen again.
    Click("FriendInviteNotification", "Panel/Decline Btn");
    Frames(8);
    EXPECT_EQ(CurrentName(), "MainScreen");
  }
}

// The server answers the decline sent during a match with neither table nor match, or
// refuses it when the inviter's table has closed meanwhile: the match plays on.
TEST_F(SocialRepliesTest, TheAnswerToADeclineDuringAMatchLeavesTheMatchAlone) {
  for (const char* status : {"SUCCESS", "ERR_TABLE_NOT_FOUND"}) {
    SCOPED_TRACE(status);
    ASSERT_TRUE(runtime_->LoadScene("InnerGame").ok());
    Frames(2);
    auto playing = std::make_shared<model::ResponseJoinTable>();
    playing->responseStatus = "SUCCESS";
    playing->responseTable = std::make_shared<model::Table>();
    playing->responseTable->_id = "my-table";
    playing->responseMatch = std::make_shared<model::Match>();
    // This puts the running table and match into the model, so that there is something the later
    // answer could overwrite.
    Push(playing);
    Push(Invitation("table-2"));
    // The answer to a decline has the same type as a successful join but holds neither table nor
    // match. Taken for a join, it would replace the running game with nothing.
    auto answer = std::make_shared<model::ResponseJoinTable>();
    answer->responseStatus = status;
    Push(answer);
    net::GameClientModel& model = *net::GameClientModel::Instance();
    ASSERT_TRUE(model.table());
    EXPECT_EQ(model.table()->_id, "my-table");
    // The same match object as before, not merely an equal one.
    EXPECT_EQ(model.match(), playing->responseMatch);
    EXPECT_NE(CurrentName(), "GenericPopupScreen");
    EXPECT_NE(runtime_->GetSceneByName("InnerGame"), nullptr);
  }
}

// A decline refused on the menu (the table closed meanwhile) leaves the menu as it is.
TEST_F(SocialRepliesTest, ARefusedDeclineOnTheMenuChangesNothing) {
  Push(Invitation("table-1"));
  Frames(8);
  Click("FriendInviteNotification", "Panel/Decline Btn");
  Frames(8);
  auto refusal = std::make_shared<model::ResponseJoinTable>();
  refusal->responseStatus = "ERR_TABLE_NOT_FOUND";
  Push(refusal);
  Frames(4);
  EXPECT_EQ(CurrentName(), "MainScreen");
  // A refused decline arrives as the same kind of reply as a refused join. It must not be reported
  // as one, since the player never wanted to join.
  EXPECT_FALSE(log_.Contains("LobbyHooks - the table could not be joined: ERR_TABLE_NOT_FOUND"));
}

TEST_F(SocialRepliesTest, TheSearchAsksOnlyForANameAndItsResultsFillTheList) {
  GivePlayer("me", "Tabby");
  Click("MainScreen", "FriendsButton");
  Frames(4);
  auto* screen = toolkit::UIScreenManager::TryFind<FriendsListScreen>();
  ASSERT_NE(screen, nullptr);
  // Ending the edit with an empty text means going back to the lists, so no search request may be
  // sent.
  screen->searchFriendInput->SetText("");
  screen->searchFriendInput->onEndEdit.Invoke("");
  EXPECT_TRUE(SentOf(model::RequestSearchPlayers::kTypeName).empty()) << "an empty text asks nothing";
  screen->searchFriendInput->SetText("Whisk");
  screen->searchFriendInput->onEndEdit.Invoke("Whisk");
  ASSERT_EQ(SentOf(model::RequestSearchPlayers::kTypeName).size(), 1u);
  auto found = std::make_shared<model::ResponseSearchPlayers>();
  found->responseStatus = "SUCCESS";
  found->responsePlayers = std::vector<model::Ref<model::OtherPlayer>>{Other("w", "Whiskers", true)};
  Push(found);
  // The row is looked up by the player's id, "w", not by the text searched for or the name shown.
  EXPECT_NE(runtime_->Find("Canvas/FriendsListScreen/Friends Scroll/Friendlist/w"), nullptr);
  // A refused search leaves the results as they are.
  found->responseStatus = "ERR_INVALID_PARAMS";
  // The refusal carries an empty list. Handled like a success, it would replace the row with the
  // "no result" entry, so finding Whiskers again shows that the status is looked at first.
  found->responsePlayers = std::vector<model::Ref<model::OtherPlayer>>{};
  Push(found);
  EXPECT_NE(runtime_->Find("Canvas/FriendsListScreen/Friends Scroll/Friendlist/w"), nullptr);
}

TEST_F(SocialRepliesTest, ADoubleClickOnTheCardClaimsOnceAndARefusalShowsItsStatus) {
  model::ResponseLogin login;
  login.responseGameConfigData = *model::CodecUtil::CompressAsString(
      R"({"configMain":{"configNewPlayerRewards":{"1":[{"currencyType":"COINS","currencyAmount":10}]}}})");
  ASSERT_TRUE(model().UpdateWithResponseLogin(login).ok());
  auto me = GivePlayer("me", "Tabby");
  // No claimed days are set here, so the first day is the one to click.
  me->playerCanClaimNewPlayerReward = true;
  Click("MainScreen", "BonusButton");
  Frames(4);
  const std::string card = std::string(DailyLoginPopup::kCardContainer) + "/Reward 1";
  Click("DailyLoginPopup", card);
  // The second click comes before any reply. The claim is still pending then, and that is what
  // keeps a second request from being sent.
  Click("DailyLoginPopup", card);
  EXPECT_EQ(SentOf(model::RequestClaimNewPlayerReward::kTypeName).size(), 1u) << "one claim however often it is clicked";
  auto refused = std::make_shared<model::ResponseClaimNewPlayerReward>();
  refused->responseStatus = "ERR_NO_REWARDS";
  Push(refused);
  Frames(4);
  EXPECT_EQ(CurrentName(), "GenericPopupScreen");
  // The status from the reply is put into the message, so the player sees why the claim failed.
  EXPECT_EQ(LabelText("GenericPopupScreen/Panel/Generic Text"), "The reward could not be claimed (ERR_NO_REWARDS).");
}

}  // namespace
}  // namespace lobby::testing
