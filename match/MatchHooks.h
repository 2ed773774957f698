#pragma once
// MatchHooks: the network layer's match-flow hooks, reaching the scene's match flow.
// Each routine runs on the flow itself, so that it ends with the match scene, and
// the network layer's routine waits for it; with no flow in the scene it ends at
// once.
#include <functional>

#include "net/MatchReplyHooks.h"

namespace match {

class InnerGame_Network;

class MatchHooks : public net::MatchReplyHooks {
 public:
  platform::Routine StartMatch(model::Ref<model::Match> match) override;
  platform::Routine JoinTable() override;
  platform::Routine SelfMove(model::Ref<model::ResponseMatchAction> reply) override;
  platform::Routine OpponentMove(model::Ref<model::ResponseMatchAction> reply) override;
  platform::Routine PromptMove(model::Ref<model::MatchActionPrompt> prompt) override;
  platform::Routine EndMatch(model::Ref<model::ResponseMatchEnd> reply) override;
  platform::Routine BotEndMatch(model::Ref<model::ResponseBotMatchEnd> reply) override;
  platform::Routine MatchReplyFailed(model::Ref<model::ResponseMessage> reply) override;
  void GameEndWatchAdReward(const model::ResponseMatchEndWatchAd& reply) override;

 private:
  static platform::Routine OnFlow(std::function<platform::Routine(InnerGame_Network&)> start);
};

}  // namespace match
