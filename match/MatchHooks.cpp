/*
 * Hands what the network layer receives to the live InnerGame_Network. The routine hooks wrap one
 * call on the flow in a lambda and give it to OnFlow, which starts the routine on the flow and
 * waits until it is over. A match, prompt or reply is captured by value, so the lambda holds its
 * own reference to it. The ad reward takes another path, straight to the end screen and without a
 * routine.
 */
#include "match/MatchHooks.h"

#include <utility>

#include "match/GameEndScreen.h"
#include "match/InnerGame_Network.h"
#include "platform/core/Ref.h"
#include "toolkit/screens/UIScreenManager.h"

namespace match {

platform::Routine MatchHooks::OnFlow(std::function<platform::Routine(InnerGame_Network&)> start) {
  InnerGame_Network* flow = InnerGame_Network::Instance();
  if (flow == nullptr) co_return;
  const platform::RoutineId id = flow->StartRoutine(start(*flow));
  // The flow may be destroyed during the wait, so the predicate goes through this weak reference;
  // a dead flow counts as finished and releases the waiter.
  platform::Ref<InnerGame_Network> held(flow);
  auto running = [held, id] {
    const InnerGame_Network* live = held.get();
    return live != nullptr && live->IsRoutineRunning(id);
  };
  // A routine that is already over by now needs no wait at all.
  if (running()) co_await platform::WaitWhile{running};
}

platform::Routine MatchHooks::StartMatch(model::Ref<model::Match> match) {
  return OnFlow([match](InnerGame_Network& flow) { return flow.Response_StartMatch(match); });
}

platform::Routine MatchHooks::JoinTable() {
  return OnFlow([](InnerGame_Network& flow) { return flow.Response_JoinTable(); });
}

platform::Routine MatchHooks::SelfMove(model::Ref<model::ResponseMatchAction> reply) {
  return OnFlow([reply](InnerGame_Network& flow) { return flow.Response_SelfMove(reply); });
}

platform::Routine MatchHooks::OpponentMove(model::Ref<model::ResponseMatchAction> reply) {
  return OnFlow([reply](InnerGame_Network& flow) { return flow.Response_OpponentMove(reply); });
}

platform::Routine MatchHooks::PromptMove(model::Ref<model::MatchActionPrompt> prompt) {
  return OnFlow([prompt](InnerGame_Network& flow) { return flow.PromptMove(prompt); });
}

platform::Routine MatchHooks::EndMatch(model::Ref<model::ResponseMatchEnd> reply) {
  return OnFlow([reply](InnerGame_Network& flow) { return flow.Response_EndMatch(reply, {}); });
}

platform::Routine MatchHooks::BotEndMatch(model::Ref<model::ResponseBotMatchEnd> reply) {
  return OnFlow([reply](InnerGame_Network& flow) { return flow.Response_BotEndMatch(reply); });
}

platform::Routine MatchHooks::MatchReplyFailed(model::Ref<model::ResponseMessage> reply) {
  return OnFlow([reply](InnerGame_Network& flow) { return flow.Response_Failed(reply); });
}

// Without a GameEndScreen to find, the reward reply is dropped.
void MatchHooks::GameEndWatchAdReward(const model::ResponseMatchEndWatchAd& reply) {
  if (auto* result = toolkit::UIScreenManager::TryFind<GameEndScreen>()) result->MatchEndWatchAdReward(reply);
}

}  // namespace match
