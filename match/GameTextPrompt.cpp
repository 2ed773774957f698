/*
 * Asks whether to resign and carries out a yes. A local match is ended through MatchFlow, an
 * online one through a network request, and the defeat is then shown on GameEndScreen.
 */
#include "match/GameTextPrompt.h"

#include "match/GameEndScreen.h"
#include "match/MatchFlow.h"
#include "model/Match.h"
#include "net/GameClientModel.h"
#include "net/NetworkController.h"
#include "toolkit/screens/UIScreenManager.h"

namespace match {

void GameTextPrompt::Init() {
  BindButton("NoButton", [] { toolkit::UIScreenManager::PopScreen(); });
  BindButton("YesButton", [] { Resign(); });
}

bool GameTextPrompt::InLocalMatch() {
  const net::GameClientModel* model = net::GameClientModel::Instance();
  const model::Ref<model::Match> match = model != nullptr ? model->match() : nullptr;
  return match && match->isLocalMatch;
}

void GameTextPrompt::Resign() {
  if (InLocalMatch()) {
    // The server does not know a local match: it ends here as a loss.
    if (MatchFlow* flow = MatchFlow::Current()) {
      flow->ResignLocalMatch();
    } else {
      platform::Log::Error("GameTextPrompt - no match flow to end the local match");
    }
  } else if (net::NetworkController* network = net::NetworkController::Instance()) {
    network->_RequestMatchActionResign();
  } else {
    platform::Log::Error("GameTextPrompt - no network controller; the resignation is not sent");
  }
  // The defeat does not wait for a reply. The empty list keeps the coin panel hidden; for a local
  // match the coins follow later through AddRewards.
  if (auto* result = toolkit::UIScreenManager::Get<GameEndScreen>()) result->ShowGameEnd(-1, {});
}

}  // namespace match
