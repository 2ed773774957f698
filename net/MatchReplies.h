#pragma once
// The match's replies: moves, match ends and engine-match ends go on the client
// model's queue for the controller's pump, which plays them one at a time; the
// result screen's ad reward is told at once.
#include <functional>

#include "model/Match.h"
#include "model/response/ResponseMatchEndWatchAd.h"
#include "model/response/ResponseMessage.h"

namespace net {

class GameClientModel;
class NetworkController;
class ReplyRouter;

class MatchReplies {
 public:
  static void Register(ReplyRouter& router, NetworkController& controller);

  explicit MatchReplies(NetworkController& controller) : controller_(controller) {}
  void _ResponseMatchEndWatchAd(const model::ResponseMatchEndWatchAd& reply);
  // Queues a match reply for the pump, unless no match is held or the reply names
  // another one; a full queue forces a resynchronisation through the next login reply.
  void QueueMatchReply(const model::Ref<model::ResponseMessage>& reply, const model::Ref<model::Match>& replyMatch,
                       const std::function<bool(GameClientModel&)>& enqueue);

 private:
  NetworkController& controller_;
};

}  // namespace net
