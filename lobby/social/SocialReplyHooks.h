#pragma once
// What the friends' and the daily reward's replies tell the menu's screens: the
// friends list's refresh and search results, a friend's invitation, the claim's
// outcome. An invitation that finds no notice to show it on (the match scene is
// loaded) is declined at once, so that the inviter is not left waiting.
#include "net/FriendsReplyHooks.h"

namespace lobby {

class SocialReplyHooks : public net::FriendsReplyHooks {
 public:
  bool HasFriendsListScreen() const override;
  platform::Routine RefreshFriendList() override;
  void FriendsPopulateSearchPlayers(const std::vector<model::Ref<model::OtherPlayer>>& players) override;
  void FriendInviteReceived(const model::Ref<model::OtherPlayer>& from, const model::Text& lobbyID,
                            const model::Text& tableID) override;
  void DailyLoginClaimed(const std::string& status) override;
};

}  // namespace lobby
