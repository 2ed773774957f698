#pragma once
// What the replies tell the match layer: a table joined or a match started, each
// move, prompt and end as the pump plays it, a refused match reply, and the result
// screen's ad reward. The routines run to their end before the pump plays the next
// reply; until the match layer implements them they end at once.
#include "model/Match.h"
#include "model/MatchActionPrompt.h"
#include "model/response/ResponseBotMatchEnd.h"
#include "model/response/ResponseMatchAction.h"
#include "model/response/ResponseMatchEnd.h"
#include "model/response/ResponseMatchEndWatchAd.h"
#include "platform/core/Routine.h"

namespace net {

class MatchReplyHooks {
 public:
  virtual ~MatchReplyHooks() = default;
  virtual platform::Routine StartMatch(model::Ref<model::Match> /*match*/) { co_return; }
  virtual platform::Routine JoinTable() { co_return; }
  virtual platform::Routine SelfMove(model::Ref<model::ResponseMatchAction> /*reply*/) { co_return; }
  virtual platform::Routine OpponentMove(model::Ref<model::ResponseMatchAction> /*reply*/) { co_return; }
  virtual platform::Routine PromptMove(model::Ref<model::MatchActionPrompt> /*prompt*/) { co_return; }
  virtual platform::Routine EndMatch(model::Ref<model::ResponseMatchEnd> /*reply*/) { co_return; }
  virtual platform::Routine BotEndMatch(model::Ref<model::ResponseBotMatchEnd> /*reply*/) { co_return; }
  // A queued match reply whose status is a failure; nothing of it was applied.
  virtual platform::Routine MatchReplyFailed(model::Ref<model::ResponseMessage> /*reply*/) { co_return; }
  virtual void GameEndWatchAdReward(const model::ResponseMatchEndWatchAd& /*reply*/) {}
};

}  // namespace net
