#pragma once
// What the replies tell the match layer: a table joined or a match started, every
// match reply (moves, match ends, engine-match ends) for the match session to queue
// and play, a login's running match, and the result screen's ad reward. Until the
// match layer implements them they do nothing.
#include "model/Match.h"
#include "model/response/ResponseMatchEndWatchAd.h"
#include "model/response/ResponseMessage.h"
#include "platform/core/Routine.h"

namespace net {

class MatchReplyHooks {
 public:
  virtual ~MatchReplyHooks() = default;
  virtual platform::Routine StartMatch(model::Ref<model::Match> /*match*/) { co_return; }
  virtual platform::Routine JoinTable() { co_return; }
  // A match reply, whatever its status; the match layer decides whether it belongs to
  // the match being played.
  virtual void MatchReply(model::Ref<model::ResponseMessage> /*reply*/) {}
  // A successful login reply's running match (none when it carries none). True when
  // the match being played took it, so that the match scene needs no reload.
  virtual bool TakeLoginMatch(const model::Ref<model::Match>& /*match*/) { return false; }
  virtual void GameEndWatchAdReward(const model::ResponseMatchEndWatchAd& /*reply*/) {}
};

}  // namespace net
