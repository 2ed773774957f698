#pragma once
// The match's replies: moves, match ends and engine-match ends go to the match
// layer's session, which queues and plays them; the result screen's ad reward is
// told at once.
#include "model/response/ResponseMatchEndWatchAd.h"
#include "model/response/ResponseMessage.h"

namespace net {

class NetworkController;
class ReplyRouter;

class MatchReplies {
 public:
  static void Register(ReplyRouter& router, NetworkController& controller);

  explicit MatchReplies(NetworkController& controller) : controller_(controller) {}
  void _ResponseMatchEndWatchAd(const model::ResponseMatchEndWatchAd& reply);
  // Hands a match reply to the match layer, unless the match is being fetched again
  // through a new login.
  void HandOver(const model::Ref<model::ResponseMessage>& reply);

 private:
  NetworkController& controller_;
};

}  // namespace net
