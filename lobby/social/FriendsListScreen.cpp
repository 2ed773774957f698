/*
 * Builds the friends screen's entries from two sources: the client model's cached lists and the
 * players a search found. Both paths clear the old entries, then clone the template through
 * AddEntry and place each copy by sibling index after a subtitle, so the order of children under
 * the list is what the code relies on. UpdateEntry decides which buttons an entry offers, and
 * these lead to InviteFriend or AddFriend. A flag marks a rebuild under way, and RefreshFriendList
 * waits for it to drop.
 */
#include "lobby/social/FriendsListScreen.h"

#include <algorithm>
#include <any>
#include <memory>

#include "lobby/LobbyAnalytics.h"
#include "model/config/Lobby.h"
#include "model/request/RequestJoinTable.h"
#include "net/GameClientModel.h"
#include "net/NetworkController.h"
#include "net/OuterGameOptions.h"
#include "platform/core/Log.h"
#include "platform/core/OutsideText.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/ui/Label.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

namespace {
constexpr const char* kList = "Friendlist";
constexpr const char* kRecentSubtitle = "Recent Matches Subtitle";
constexpr const char* kDivider = "Divider Container";
constexpr const char* kFriendsSubtitle = "Friends Subtitle";
constexpr const char* kNoFriendsPanel = "NoFriendsContentPanel";
}  // namespace

void FriendsListScreen::Init() {
  isFriendListRefreshing_ = false;
  BindButton("CloseButton", [] { toolkit::UIScreenManager::PopScreen(); });
  // The first child is the template that AddEntry clones. It stands before the first subtitle,
  // which is why ClearList spares it.
  if (platform::GameObject* list = Get(kList); list != nullptr && list->transform().childCount() > 0) {
    entryTemplate_ = &list->transform().GetChild(0).gameObject();
  } else {
    platform::Log::Error("FriendsListScreen - \"Friendlist\" has no entry template");
  }
  ReceiveMessage("OnSearchFieldEndEdit", [this](const std::any&) { OnSearchFieldEndEdit(); });
}

platform::Routine FriendsListScreen::RefreshFriendList() {
  // Run by another component: the screen may go with its scene while this waits.
  platform::Ref<FriendsListScreen> self(this);
  // A destroyed screen also ends the wait; otherwise the routine would wait on a flag that nobody
  // can lower any more.
  const auto ready = [self] { return self.get() == nullptr || !self->isFriendListRefreshing_; };
  co_await platform::WaitUntil{ready};
  // The reference is read again after the wait, since the screen may have gone meanwhile. The
  // rebuild is started on the screen itself, so the caller's routine does not wait for it to
  // finish.
  FriendsListScreen* screen = self.get();
  if (screen != nullptr && screen->gameObject().activeInHierarchy()) screen->StartRoutine(screen->UpdateFriendList());
}

// A missing model, player, friend list or id counts as not a friend.
bool FriendsListScreen::IsFriend(const model::Text& playerID) {
  const net::GameClientModel* model = net::GameClientModel::Instance();
  if (model == nullptr || !model->player() || !model->player()->playerFriends || !playerID) return false;
  const auto& friends = *model->player()->playerFriends;
  return std::find(friends.begin(), friends.end(), playerID) != friends.end();
}

void FriendsListScreen::SetActive(const std::string& child, bool active) {
  if (platform::GameObject* object = Get(child)) object->SetActive(active);
}

// A missing child gives 0, so callers that add 1 place their entries from index 1, right behind
// the template.
std::size_t FriendsListScreen::SiblingIndexOf(const std::string& child) {
  platform::GameObject* object = Get(child);
  return object != nullptr ? object->transform().GetSiblingIndex() : 0;
}

platform::Routine FriendsListScreen::UpdateFriendList() {
  isFriendListRefreshing_ = true;
  const net::GameClientModel* model = net::GameClientModel::Instance();
  // Static, so that the two references below have a living empty list to bind to when there is no
  // client model.
  static const net::GameClientModel::OtherPlayerList kNobody;
  const auto& opponents = model != nullptr ? model->cachedOpponents() : kNobody;
  const auto& friends = model != nullptr ? model->cachedFriends() : kNobody;
  // With nobody to show, the list is only hidden; its old entries stay until the next ClearList.
  if (opponents.empty() && friends.empty()) {
    SetActive(kList, false);
    SetActive(kNoFriendsPanel, true);
  } else {
    ClearList();
    for (const char* header : {kRecentSubtitle, kDivider, kFriendsSubtitle, kList}) SetActive(header, true);
    SetActive(kNoFriendsPanel, false);
    // Just cleared, the list holds the template at 0, the recent subtitle at 1, the divider at 2
    // and the friends subtitle at 3, so opponents start at 2.
    const std::size_t opponentsAt = SiblingIndexOf(kRecentSubtitle) + 1;
    for (std::size_t i = 0; i < opponents.size(); ++i) {
      if (opponents[i]) AddEntry(*opponents[i], IsFriend(opponents[i]->_id), false, opponentsAt + i);
    }
    // Must be read after the opponents are in, as each one pushes the friends subtitle down: with
    // two opponents it moves from 3 to 5, and the friends start at 6.
    const std::size_t friendsAt = SiblingIndexOf(kFriendsSubtitle) + 1;
    for (std::size_t i = 0; i < friends.size(); ++i) {
      if (friends[i]) AddEntry(*friends[i], true, true, friendsAt + i);
    }
  }
  isFriendListRefreshing_ = false;
  co_return;
}

// Walks the children in order and uses the subtitles and the divider as markers. Entries are
// gathered first and removed afterwards, because detaching one during the walk would shift the
// indices of those behind it.
void FriendsListScreen::ClearList() {
  platform::GameObject* list = Get(kList);
  if (list == nullptr) return;
  std::vector<platform::GameObject*> doomed;
  bool between = false;
  bool after = false;
  for (std::size_t i = 0; i < list->transform().childCount(); ++i) {
    platform::GameObject& child = list->transform().GetChild(i).gameObject();
    const std::string& name = child.name();
    // An entry is told from a marker by name alone; UpdateEntry names entries after the player's
    // id.
    if (name == kRecentSubtitle) between = true;
    else if (name == kDivider) between = false;
    else if (name == kFriendsSubtitle) after = true;
    else if (between || after) doomed.push_back(&child);
  }
  // Destruction waits for the frame's end; detached now, the entries leave the
  // sibling indices the rebuild places its copies by.
  for (platform::GameObject* child : doomed) {
    child->transform().SetParent(nullptr, false);
    runtime().Destroy(*child);
  }
}

void FriendsListScreen::AddEntry(const model::OtherPlayer& player, bool isFriend, bool allowInvite, std::size_t index) {
  platform::GameObject* list = Get(kList);
  if (list == nullptr || entryTemplate_.get() == nullptr) return;
  platform::GameObject& copy = runtime().Instantiate(*entryTemplate_, &list->transform());
  UpdateEntry(copy, player._id.value_or(""), player.playerName.value_or(""), player.online, isFriend, allowInvite);
  // The copy is already counted as a child, so the last valid index is childCount - 1: in a list
  // of four, index 4 is kept once the copy makes five, while 7 is brought down to 4.
  copy.transform().SetSiblingIndex(std::min(index, list->transform().childCount() - 1));
  // Activated last, when its texts, buttons and place are set.
  copy.SetActive(true);
}

// At most one of the two buttons shows. An online friend gets the invite button where allowInvite
// is set; a friend among the recent opponents gets neither, since that list passes false; a
// stranger with an id gets the add button. The "no result" entry has no id and so no button.
void FriendsListScreen::UpdateEntry(platform::GameObject& parentObj, const std::string& playerID, const std::string& name,
                                    bool online, bool isFriend, bool allowInvite) {
  parentObj.SetName(playerID.empty() ? std::string("NoResult") : playerID);
  auto child = [&parentObj](const char* path) { return ChildDict::FindChild(parentObj, path); };
  auto show = [&child](const char* path, bool active) {
    if (platform::GameObject* object = child(path)) object->SetActive(active);
  };
  if (auto* label = ChildDict::FindChild<platform::Label>(parentObj, "PlayerName")) label->SetText(name);
  show("OnlineStatus", online);
  show("OfflineStatus", !online);
  const bool invitable = online && isFriend && allowInvite;
  show("Btn Invite Friend", invitable);
  show("Btn Add Friend", !isFriend && !playerID.empty());
  show("Pending Status", false);
  if (invitable) {
    // Held as a reference and checked at the click, because the entry can be destroyed by a
    // rebuild after the handler is bound.
    platform::Ref<platform::GameObject> pending(child("Pending Status"));
    BindButton(child("Btn Invite Friend"), [this, pending, playerID] {
      if (platform::GameObject* mark = pending.get()) mark->SetActive(true);
      InviteFriend(playerID);
    });
  } else if (!isFriend && !playerID.empty()) {
    BindButton(child("Btn Add Friend"), [this, playerID] { AddFriend(playerID); });
  }
}

void FriendsListScreen::InviteFriend(const std::string& playerID) {
  platform::Log::Debug("DEBUG - FriendListScreen - InviteFriend - playerID: " + platform::OutsideText::Of(playerID));
  net::OuterGameOptions::VersusAI = false;
  // The request for the FRIEND table and the invited player's id are cached before the load, so
  // that they are in place when the match scene starts.
  if (net::GameClientModel* model = net::GameClientModel::Instance()) {
    model->SetCachedRequestJoinTable(std::make_shared<model::RequestJoinTable>(model::Lobby::LobbyType::FRIEND, 1, 0),
                                     playerID);
  }
  if (platform::Status status = runtime().LoadScene(kMatchScene); !status) {
    platform::Log::Error("FriendsListScreen - cannot load the match: " + status.message());
    return;
  }
  // Reached only when the load was accepted, so a failed invitation is not counted.
  LobbyAnalytics::Log("invite_friend", {{"invited_player_id", playerID}});
}

// Only sends the request; the entry and the cached lists are not changed here.
void FriendsListScreen::AddFriend(const std::string& playerID) {
  platform::Log::Debug("DEBUG - FriendListScreen - AddFriend - playerID: " + platform::OutsideText::Of(playerID));
  if (net::NetworkController* controller = net::NetworkController::Instance()) controller->_RequestAddFriend(playerID);
}

// Shows search results in place of both lists. The hidden friends subtitle remains a child of the
// list and still serves as the anchor for the results, so the next ClearList finds them behind it.
void FriendsListScreen::PopulateSearchPlayers(const std::vector<model::Ref<model::OtherPlayer>>& searchPlayers) {
  ClearList();
  for (const char* header : {kRecentSubtitle, kDivider, kFriendsSubtitle, kNoFriendsPanel}) SetActive(header, false);
  SetActive(kList, true);
  std::vector<model::Ref<model::OtherPlayer>> found;
  // Null players are dropped first, so the indices below run without gaps and a reply of nulls
  // alone counts as no result.
  std::copy_if(searchPlayers.begin(), searchPlayers.end(), std::back_inserter(found), [](const auto& p) { return p != nullptr; });
  if (found.empty()) {
    model::OtherPlayer nobody;
    nobody.playerName = kNoResult;
    platform::GameObject* list = Get(kList);
    // The child count as index puts the single entry at the very end, behind the friends subtitle.
    AddEntry(nobody, false, false, list != nullptr ? list->transform().childCount() : 0);
    return;
  }
  const std::size_t at = SiblingIndexOf(kFriendsSubtitle) + 1;
  for (std::size_t i = 0; i < found.size(); ++i) AddEntry(*found[i], IsFriend(found[i]->_id), true, at + i);
}

void FriendsListScreen::OnSearchFieldEndEdit() {
  const std::string text = searchFriendInput.get() != nullptr ? searchFriendInput->text() : std::string();
  // Clearing the field needs no request, as the lists are rebuilt from what the client model
  // already holds.
  if (text.empty()) {
    StartRoutine(UpdateFriendList());
    return;
  }
  if (net::NetworkController* controller = net::NetworkController::Instance()) controller->_RequestSearchPlayers(text);
}

}  // namespace lobby
