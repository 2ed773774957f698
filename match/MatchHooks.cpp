/*
 * Passes what the network layer hands over to the match flow, the session or the end screen that
 * is live at that moment. Each hook looks its target up again on every call, so no pointer is kept
 * from one scene to the next.
 */
#include "match/MatchHooks.h"

#include "match/GameEndScreen.h"
#include "match/InnerGame_Network.h"
#include "match/MatchSession.h"
#include "platform/core/Log.h"
#include "platform/core/OutsideText.h"
#include "toolkit/screens/UIScreenManager.h"

namespace match {

platform::Routine MatchHooks::StartMatch(model::Ref<model::Match> match) {
  if (InnerGame_Network* flow = InnerGame_Network::Instance()) {
    // The routine is started on the flow and not awaited, so a caller awaiting this hook does not
    // wait until the match is set up.
    flow->StartRoutine(flow->Response_StartMatch(match));
  } else {
    platform::Log::Warning("MatchHooks - a match started, but no match scene is loaded");
  }
  co_return;
}

platform::Routine MatchHooks::JoinTable() {
  if (InnerGame_Network* flow = InnerGame_Network::Instance()) flow->StartRoutine(flow->Response_JoinTable());
  co_return;
}

void MatchHooks::MatchReply(model::Ref<model::ResponseMessage> reply) {
  if (!reply) return;
  if (MatchSession* session = MatchSession::Live()) {
    session->Receive(std::move(reply));
    return;
  }
  platform::Log::Warning("MatchSession - dropped " + platform::OutsideText::Of(reply->_class.value_or("")) +
                         ": no match session in this scene");
}

bool MatchHooks::TakeLoginMatch(const model::Ref<model::Match>& match) {
  MatchSession* session = MatchSession::Live();
  // False, also when no session is live, tells the caller that the running match still needs the
  // match scene to load.
  return session != nullptr && session->TakeLogin(match);
}

void MatchHooks::GameEndWatchAdReward(const model::ResponseMatchEndWatchAd& reply) {
  // With no end screen to be found, the reply is passed over without a log line.
  if (auto* result = toolkit::UIScreenManager::TryFind<GameEndScreen>()) result->MatchEndWatchAdReward(reply);
}

}  // namespace match
