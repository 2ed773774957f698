/*
 * Sends moves, match ends and engine-match ends through one gate, HandOver, which drops them
 * during a resynchronisation and otherwise passes them to the match hooks. The ad reward does not
 * go through that gate.
 */
#include "net/MatchReplies.h"

#include <memory>
#include <string>

#include "model/response/ResponseBotMatchEnd.h"
#include "model/response/ResponseMatchAction.h"
#include "model/response/ResponseMatchEnd.h"
#include "net/GameClientModel.h"
#include "net/NetworkController.h"
#include "net/ReplyRouter.h"
#include "platform/core/Log.h"
#include "platform/core/OutsideText.h"

namespace net {

void MatchReplies::Register(ReplyRouter& router, NetworkController& controller) {
  auto match = std::make_shared<MatchReplies>(controller);
  router.Register<model::ResponseMatchEnd>("match", [match](const auto& r, bool) { match->HandOver(r); });
  router.Register<model::ResponseBotMatchEnd>("match", [match](const auto& r, bool) { match->HandOver(r); });
  router.Register<model::ResponseMatchAction>("match", [match](const auto& r, bool) { match->HandOver(r); });
  router.Register<model::ResponseMatchEndWatchAd>(
      "match", [match](const auto& r, bool) { match->_ResponseMatchEndWatchAd(*r); });
}

void MatchReplies::HandOver(const model::Ref<model::ResponseMessage>& reply) {
  // Replies dropped here are not queued for later. The flag falls when a login succeeds, and that
  // login's reply supplies the running match instead.
  if (controller_.resynchronising()) {
    platform::Log::Warning("NetworkController - dropped " + platform::OutsideText::Of(reply->_class.value_or("")) +
                           " while resynchronising the match");
    return;
  }
  controller_.hooks().match->MatchReply(reply);
}

void MatchReplies::_ResponseMatchEndWatchAd(const model::ResponseMatchEndWatchAd& reply) {
  // Without a live model the player update is skipped, but the hook still hears of the reward.
  if (GameClientModel* model = GameClientModel::Instance()) model->UpdatePlayer(reply.responsePlayer);
  controller_.hooks().match->GameEndWatchAdReward(reply);
}

}  // namespace net
