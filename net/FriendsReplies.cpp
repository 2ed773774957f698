/*
 * Takes the decoded friends replies from the router and passes their effects on in a fixed order:
 * the client model first, then the screen or reward hooks. Register builds one handler object that
 * the registered callbacks share, and that object reaches the model through Instance() and the
 * hooks through the controller. Search results and invitations go past the model, straight to the
 * hooks or back to the server as a request to leave the table.
 */
#include "net/FriendsReplies.h"

#include <memory>
#include <vector>

#include "model/codec/JsonUtil.h"
#include "net/GameClientModel.h"
#include "net/NetworkController.h"
#include "net/ReplyRouter.h"
#include "platform/core/Log.h"
#include "platform/core/OutsideText.h"

namespace net {

// Each callback captures a copy of the shared pointer, so the handler lives as long as the router
// holds one of them. It keeps only a reference to the controller, which therefore has to outlive
// the callbacks.
void FriendsReplies::Register(ReplyRouter& router, NetworkController& controller) {
  auto friends = std::make_shared<FriendsReplies>(controller);
  router.Register<model::ResponseGetRecentOpponents>(
      "friends", [friends](const auto& reply, bool) { friends->_ResponseGetRecentOpponents(*reply); });
  router.Register<model::ResponseGetFriends>("friends",
                                             [friends](const auto& reply, bool) { friends->_ResponseGetFriends(*reply); });
  router.Register<model::ResponseSearchPlayers>(
      "friends", [friends](const auto& reply, bool) { friends->_ResponseSearchPlayers(*reply); });
  router.Register<model::ResponseAddFriend>("friends",
                                            [friends](const auto& reply, bool) { friends->_ResponseAddFriend(*reply); });
  router.Register<model::ResponseFriendTableInvite>(
      "friends", [friends](const auto& reply, bool) { friends->_ResponseFriendTableInvite(*reply); });
  router.Register<model::ResponseClaimNewPlayerReward>(
      "friends", [friends](const auto& reply, bool) { friends->_ResponseClaimNewPlayerReward(*reply); });
}

// The hooks are asked for the screen before RefreshFriendList is called, so without a screen no
// routine is created at all.
void FriendsReplies::StartFriendsRefresh() {
  FriendsReplyHooks& hooks = *controller_.hooks().friends;
  if (hooks.HasFriendsListScreen()) controller_.StartRoutine(hooks.RefreshFriendList());
}

// The model ignores a failed reply, but the refresh starts either way and then works with the
// opponents already held.
void FriendsReplies::_ResponseGetRecentOpponents(const model::ResponseGetRecentOpponents& reply) {
  if (GameClientModel* model = GameClientModel::Instance()) model->UpdateWithResponseGetRecentOpponents(reply);
  StartFriendsRefresh();
}

// The list is stored before the refresh starts, so a routine that reads cachedFriends() finds the
// new friends.
void FriendsReplies::_ResponseGetFriends(const model::ResponseGetFriends& reply) {
  if (GameClientModel* model = GameClientModel::Instance()) model->UpdateWithResponseGetFriends(reply);
  StartFriendsRefresh();
}

// The result is not cached in the model. A failed search leaves the screen untouched, while a
// success without a list is passed on as an empty vector, so the hook is still told that nothing
// was found.
void FriendsReplies::_ResponseSearchPlayers(const model::ResponseSearchPlayers& reply) {
  FriendsReplyHooks& hooks = *controller_.hooks().friends;
  if (reply.responseStatus != NetworkController::kSuccess || !hooks.HasFriendsListScreen()) return;
  hooks.FriendsPopulateSearchPlayers(reply.responsePlayers ? *reply.responsePlayers
                                                           : std::vector<model::Ref<model::OtherPlayer>>{});
}

void FriendsReplies::_ResponseAddFriend(const model::ResponseAddFriend& reply) {
  if (GameClientModel* model = GameClientModel::Instance()) model->UpdateWithResponseAddFriend(reply);
  StartFriendsRefresh();
}

// One reply type serves both ends of an invitation. A failure gives up the table held, a success
// that lists invited ids is only logged, and a success without ids is handled as an invitation
// from responseFriend.
void FriendsReplies::_ResponseFriendTableInvite(const model::ResponseFriendTableInvite& reply) {
  if (reply.responseStatus != NetworkController::kSuccess) {
    GameClientModel* model = GameClientModel::Instance();
    // The request needs a table id, so nothing is sent when there is no model, no table or no id.
    if (model && model->table() && model->table()->_id) controller_._RequestLeaveTable(*model->table()->_id);
    return;
  }
  if (reply.responseSuccessfulInvites && !reply.responseSuccessfulInvites->empty()) {
    nlohmann::json ids = nlohmann::json::array();
    // A null id becomes a JSON null, so the logged array keeps the length of the reply's list: "a"
    // and null give ["a",null].
    for (const auto& id : *reply.responseSuccessfulInvites) ids.push_back(id ? nlohmann::json(*id) : nlohmann::json());
    platform::Log::Debug("DEBUG - _ResponseFriendTableInvite - Successfully invited friends: " +
                         platform::OutsideText::Of(ids.dump(), platform::OutsideText::kRecordLimit));
    return;
  }
  platform::Log::Debug("DEBUG - _ResponseFriendTableInvite - Invitation received from " +
                       platform::OutsideText::Of(reply.responseFriend ? reply.responseFriend->_id.value_or("") : std::string()));
  controller_.hooks().friends->FriendInviteReceived(reply.responseFriend, reply.responseLobbyID, reply.responseTableID);
}

// The player is stored before the hook runs, so the hook can read the updated player from the
// model. The hook is told of failures too, and a missing status reaches it as empty text.
void FriendsReplies::_ResponseClaimNewPlayerReward(const model::ResponseClaimNewPlayerReward& reply) {
  if (GameClientModel* model = GameClientModel::Instance()) model->UpdatePlayer(reply.responsePlayer);
  controller_.hooks().friends->DailyLoginClaimed(reply.responseStatus.value_or(""));
}

}  // namespace net
