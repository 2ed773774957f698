#pragma once
// What the replies tell the friends screens and the daily reward. The friends
// screen's refresh is a routine started on the controller when that screen is there.
// Every call does nothing until the lobby implements it.
#include <string>
#include <vector>

#include "model/response/OtherPlayer.h"
#include "platform/core/Routine.h"

namespace net {

class FriendsReplyHooks {
 public:
  virtual ~FriendsReplyHooks() = default;
  virtual bool HasFriendsListScreen() const { return false; }
  virtual platform::Routine RefreshFriendList() { co_return; }
  virtual void FriendsPopulateSearchPlayers(const std::vector<model::Ref<model::OtherPlayer>>& /*players*/) {}
  virtual void FriendInviteReceived(const model::Ref<model::OtherPlayer>& /*from*/, const model::Text& /*lobbyID*/,
                                    const model::Text& /*tableID*/) {}
  // The claim's reply, after the client model took its player; `status` is the reply's.
  virtual void DailyLoginClaimed(const std::string& /*status*/) {}
};

}  // namespace net
