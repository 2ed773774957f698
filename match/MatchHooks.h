#pragma once
// MatchHooks: the network layer's match hooks, reaching the scene's match flow and
// its session. A match start or table set-up runs on the flow, so that it ends with
// the match scene; a match reply joins the session's queue. With no flow in the
// scene each says so in one line and does nothing.
#include "net/MatchReplyHooks.h"

namespace match {

class MatchHooks : public net::MatchReplyHooks {
 public:
  platform::Routine StartMatch(model::Ref<model::Match> match) override;
  platform::Routine JoinTable() override;
  void MatchReply(model::Ref<model::ResponseMessage> reply) override;
  bool TakeLoginMatch(const model::Ref<model::Match>& match) override;
  void GameEndWatchAdReward(const model::ResponseMatchEndWatchAd& reply) override;
};

}  // namespace match
