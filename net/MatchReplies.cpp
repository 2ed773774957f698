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
  router.Register<model::ResponseMatchEnd>("match", [match](const auto& r, bool) {
    match->QueueMatchReply(r, r->responseMatch, [r](GameClientModel& m) { return m.AddResponseMatchEndToQueue(r); });
  });
  router.Register<model::ResponseBotMatchEnd>("match", [match](const auto& r, bool) {
    match->QueueMatchReply(r, r->responseMatch, [r](GameClientModel& m) { return m.AddResponseBotMatchEndToQueue(r); });
  });
  router.Register<model::ResponseMatchAction>("match", [match](const auto& r, bool) {
    match->QueueMatchReply(r, nullptr, [r](GameClientModel& m) { return m.AddResponseMatchActionToQueue(r); });
  });
  router.Register<model::ResponseMatchEndWatchAd>(
      "match", [match](const auto& r, bool) { match->_ResponseMatchEndWatchAd(*r); });
}

void MatchReplies::QueueMatchReply(const model::Ref<model::ResponseMessage>& reply,
                                   const model::Ref<model::Match>& replyMatch,
                                   const std::function<bool(GameClientModel&)>& enqueue) {
  GameClientModel* model = GameClientModel::Instance();
  if (model == nullptr) return;
  const std::string what = platform::OutsideText::Of(reply->_class.value_or(""));
  if (controller_.resynchronising()) {
    platform::Log::Warning("NetworkController - dropped " + what + " while resynchronising the match");
    return;
  }
  const model::Ref<model::Match>& held = model->match();
  if (!held) {
    platform::Log::Warning("NetworkController - dropped " + what + ": no match is held");
    return;
  }
  if (replyMatch && replyMatch->_id && held->_id && *replyMatch->_id != *held->_id) {
    platform::Log::Warning("NetworkController - dropped " + what + " for match " +
                           platform::OutsideText::Of(*replyMatch->_id) + ", not the match held");
    return;
  }
  if (enqueue(*model)) return;
  // Moves are never dropped silently: the queue goes, and the next login reply brings
  // the match as the server holds it.
  platform::Log::Error("NetworkController - more than " + std::to_string(GameClientModel::kMaxQueuedMatchReplies) +
                       " match replies waiting; resynchronising through a new login");
  model->ClearResponseMatchActions();
  controller_.ResynchroniseThroughLogin();
}

void MatchReplies::_ResponseMatchEndWatchAd(const model::ResponseMatchEndWatchAd& reply) {
  if (GameClientModel* model = GameClientModel::Instance()) model->UpdatePlayer(reply.responsePlayer);
  controller_.hooks().match->GameEndWatchAdReward(reply);
}

}  // namespace net
