#pragma once
// FriendsListScreen: the recent opponents and the friends as the client model last
// heard of them, a search for players by name, adding a friend and inviting an
// online friend to a FRIEND table (which loads the match scene).
//
// "Friendlist" holds, in order: the entry template, "Recent Matches Subtitle", the
// opponents, "Divider Container", "Friends Subtitle", the friends (or the search
// results). "NoFriendsContentPanel" stands in for the list when both lists are empty.
// Rebuilds run as routines of the screen, so a reply that comes while the screen is
// closed only updates the client model's lists.
#include <string>
#include <vector>

#include "model/response/OtherPlayer.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/InputField.h"
#include "toolkit/screens/UIScreen.h"

namespace lobby {

class FriendsListScreen : public toolkit::UIScreen {
 public:
  static constexpr const char* kMatchScene = "InnerGame";
  static constexpr const char* kNoResult = "<No Result>";

  // Set in the scene; its end of editing calls OnSearchFieldEndEdit.
  platform::Ref<platform::InputField> searchFriendInput;

  bool isFriendListRefreshing() const { return isFriendListRefreshing_; }

  void Init() override;

  // Waits for a rebuild under way, then rebuilds from the client model's lists
  // (nothing while the screen is closed). Run by the network controller.
  platform::Routine RefreshFriendList();
  void UpdateEntry(platform::GameObject& parentObj, const std::string& playerID, const std::string& name, bool online,
                   bool isFriend, bool allowInvite);
  void InviteFriend(const std::string& playerID);
  void AddFriend(const std::string& playerID);
  void PopulateSearchPlayers(const std::vector<model::Ref<model::OtherPlayer>>& searchPlayers);
  // A name sends a search; an empty text brings the two lists back from the client model.
  void OnSearchFieldEndEdit();
  // Whether the player's own record lists `playerID` among its friends.
  static bool IsFriend(const model::Text& playerID);

 private:
  platform::Routine UpdateFriendList();
  // Destroys the entries between the first subtitle and the divider and after "Friends Subtitle".
  void ClearList();
  // A copy of the template filled for `player`, placed at `index` under "Friendlist".
  void AddEntry(const model::OtherPlayer& player, bool isFriend, bool allowInvite, std::size_t index);
  void SetActive(const std::string& child, bool active);
  std::size_t SiblingIndexOf(const std::string& child);

  platform::Ref<platform::GameObject> entryTemplate_;
  bool isFriendListRefreshing_ = false;
};

}  // namespace lobby
