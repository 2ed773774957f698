/*
 * Forwards a session's actions to the NetworkController, looked up anew at each call. Without one,
 * resynchronising and resigning do nothing, while a move is logged and dropped.
 */
#include "match/OnlineTransport.h"

#include <utility>

#include "match/InnerGame_Network.h"
#include "match/MatchSession.h"
#include "net/NetworkController.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace match {

void OnlineTransport::SendMove(MatchSession& session, std::int32_t moveIndex, const model::Text& promotion) {
  net::NetworkController* network = net::NetworkController::Instance();
  InnerGame_Network* flow = flow_.get();
  const model::Ref<model::Match>& match = session.match();
  if (network == nullptr || flow == nullptr || !match) {
    platform::Log::Error("InnerGame_Network - the move cannot be sent: no network controller");
    return;
  }
  // Kept from the moment of sending, because the session may hold a newer prompt by the time a
  // failure is told.
  const model::Ref<model::MatchActionPrompt> prompt = session.prompt();
  // Told on any thread; the turn is only set up again on the main thread, and only
  // while it is still the turn the move was made for.
  auto notSent = [queue = flow->runtime().primaryQueueShared(), flow = flow_, prompt](const std::string& status) {
    queue->Post([flow, prompt, status] {
      if (InnerGame_Network* live = flow.get()) live->session().MoveNotSent(prompt, status);
    });
  };
  // Without a prompt the request goes out with its prompt id unset.
  network->_RequestMatchAction(match->_id, prompt ? prompt->promptID : std::nullopt, moveIndex, promotion,
                               std::move(notSent));
}

void OnlineTransport::Resynchronise() {
  if (net::NetworkController* network = net::NetworkController::Instance()) network->ResynchroniseThroughLogin();
}

bool OnlineTransport::Undo(MatchSession& /*session*/) {
  platform::Log::Info("InnerGame_Network - UndoMove - only a match against the engine is taken back");
  return true;
}

bool OnlineTransport::Restart(MatchSession& /*session*/) { return false; }

void OnlineTransport::Resign(MatchSession& /*session*/) {
  if (net::NetworkController* network = net::NetworkController::Instance()) network->_RequestMatchActionResign();
}

}  // namespace match
