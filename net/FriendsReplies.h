#pragma once
// The friends' replies: the friend and recent-opponent lists, a search, a friend
// added, table invitations sent or received, and the new player's daily reward.
#include "model/response/ResponseAddFriend.h"
#include "model/response/ResponseClaimNewPlayerReward.h"
#include "model/response/ResponseFriendTableInvite.h"
#include "model/response/ResponseGetFriends.h"
#include "model/response/ResponseGetRecentOpponents.h"
#include "model/response/ResponseSearchPlayers.h"

namespace net {

class NetworkController;
class ReplyRouter;

class FriendsReplies {
 public:
  static void Register(ReplyRouter& router, NetworkController& controller);

  explicit FriendsReplies(NetworkController& controller) : controller_(controller) {}
  void _ResponseGetRecentOpponents(const model::ResponseGetRecentOpponents& reply);
  void _ResponseGetFriends(const model::ResponseGetFriends& reply);
  void _ResponseSearchPlayers(const model::ResponseSearchPlayers& reply);
  void _ResponseAddFriend(const model::ResponseAddFriend& reply);
  void _ResponseFriendTableInvite(const model::ResponseFriendTableInvite& reply);
  void _ResponseClaimNewPlayerReward(const model::ResponseClaimNewPlayerReward& reply);

 private:
  // The friends screen's refresh, on the controller, when that screen is there.
  void StartFriendsRefresh();

  NetworkController& controller_;
};

}  // namespace net
