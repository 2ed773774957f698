/*
 * Applies the answers to joining and leaving a table: first to the client model, then to the match
 * and lobby hooks. Register shares one handler object between both router callbacks, whose
 * captures keep it alive. A join updates the model before anything else, because the friend invite
 * reads the table back from it. What follows depends on whether the reply brought a match, only a
 * table, or neither.
 */
#include "net/LobbyReplies.h"

#include <memory>
#include <string>

#include "net/GameClientModel.h"
#include "net/NetworkController.h"
#include "net/ReplyRouter.h"
#include "platform/core/Log.h"
#include "platform/core/OutsideText.h"

namespace net {

void LobbyReplies::Register(ReplyRouter& router, NetworkController& controller) {
  auto lobby = std::make_shared<LobbyReplies>(controller);
  router.Register<model::ResponseJoinTable>("lobby", [lobby](const auto& reply, bool) { lobby->_ResponseJoinTable(*reply); });
  router.Register<model::ResponseLeaveTable>("lobby", [lobby](const auto& reply, bool) { lobby->_ResponseLeaveTable(*reply); });
}

void LobbyReplies::_ResponseJoinTable(const model::ResponseJoinTable& reply) {
  GameClientModel* model = GameClientModel::Instance();
  if (model == nullptr) return;
  if (reply.responseTable || reply.responseMatch) {
    model->UpdateWithResponseJoinTable(reply);
  } else {
    // A decline answered or a join refused: the table and match held, a running match's
    // among them, stay.
    model->UpdatePlayer(reply.responsePlayer);
  }
  const bool ok = reply.responseStatus == NetworkController::kSuccess;
  // A friend picked earlier can be invited only now, since the invite needs the id of the table
  // held in the model.
  if (ok && model->cachedInviteFriendID() && model->table()) {
    const std::string tableID = model->table()->_id.value_or("");
    const std::string friendID = *model->cachedInviteFriendID();
    platform::Log::Debug("DEBUG - _ResponseJoinTable - GameClientModel.Instance.table._id: " + platform::OutsideText::Of(tableID));
    platform::Log::Debug("DEBUG - _ResponseJoinTable - GameClientModel.Instance.cachedInviteFriendID: " +
                         platform::OutsideText::Of(friendID));
    controller_._RequestFriendTableInvite(tableID, friendID);
  }
  MatchReplyHooks& match = *controller_.hooks().match;
  // A match takes precedence: a reply with both a match and a table runs StartMatch and not
  // JoinTable. A successful reply with neither starts nothing.
  if (reply.responseMatch) {
    controller_.StartRoutine(match.StartMatch(reply.responseMatch));
  } else if (reply.responseTable && ok) {
    controller_.StartRoutine(match.JoinTable());
  } else if (!ok && !reply.responseTable) {
    controller_.hooks().lobby->JoinTableFailed(reply.responseStatus.value_or(""));
  }
}

void LobbyReplies::_ResponseLeaveTable(const model::ResponseLeaveTable& reply) {
  // A refused leave keeps the cached match data and the current scene.
  if (reply.responseStatus != NetworkController::kSuccess) return;
  if (GameClientModel* model = GameClientModel::Instance()) model->ClearCachedMatchData();
  controller_.LoadScene(NetworkController::kAllScreensScene);
}

}  // namespace net
