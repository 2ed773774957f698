/*
 * Wires the three buttons of the pause menu. Restart asks for confirmation in a local match, and
 * the answer acts through MatchFlow; an online match gets the resign prompt instead.
 */
#include "match/GamePausedScreen.h"

#include "match/GameTextPrompt.h"
#include "match/MatchFlow.h"
#include "match/PlayerVersusOverlayScreen.h"
#include "model/Match.h"
#include "net/GameClientModel.h"
#include "toolkit/screens/GenericPopupScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace match {

void GamePausedScreen::Init() {
  BindButton("ContinueButton", [] { toolkit::UIScreenManager::PopScreen(); });
  BindButton("LeaveGameButton", [] { toolkit::UIScreenManager::PushScreen<GameTextPrompt>(); });
  BindButton("RestartButton", [this] { Restart(); });
}

void GamePausedScreen::Restart() {
  if (!GameTextPrompt::InLocalMatch()) {
    toolkit::UIScreenManager::PushScreen<GameTextPrompt>();
    return;
  }
  auto* box = toolkit::UIScreenManager::Get<toolkit::GenericPopupScreen>();
  if (box == nullptr) return;
  // The answer comes after this method has returned, so the callback holds a Ref and checks it
  // before it uses the screen.
  platform::Ref<GamePausedScreen> self(this);
  box->SetUp(
      kRestartQuestion, {},
      [self] {
        MatchFlow* flow = MatchFlow::Current();
        // A refused restart leaves the pause menu open, since the lines below close it.
        if (flow == nullptr || !flow->RestartMatch()) return;
        if (auto* overlay = toolkit::UIScreenManager::Get<PlayerVersusOverlayScreen>()) overlay->CheckAndCloseLegend();
        if (GamePausedScreen* pause = self.get()) toolkit::UIScreenManager::PropagateScreenPop(pause);
      },
      [] { toolkit::UIScreenManager::PopScreen(); });
}

}  // namespace match
