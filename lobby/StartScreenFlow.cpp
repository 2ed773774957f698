/*
 * Hides all screens, then builds the opening stack from the main screen up. A disabled component
 * leaves the screens alone but still runs the base start.
 */
#include "lobby/StartScreenFlow.h"

#include "lobby/AIPlayerScreen.h"
#include "lobby/ModeSelectionScreen.h"
#include "net/OuterGameOptions.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

void StartScreenFlow::OnStart() {
  if (enabled()) {
    toolkit::UIScreenManager::HideAll();
    toolkit::UIScreenManager::PushScreen("MainScreen");
    if (!net::OuterGameOptions::ScreenToReturnToFromInnerGame.empty()) {
      // Changed to first, so that AIPlayerScreen lies over it.
      toolkit::UIScreenManager::ChangeScreen<ModeSelectionScreen>();
      toolkit::UIScreenManager::PushScreen<AIPlayerScreen>();
    }
  }
  ComponentEx::OnStart();
}

}  // namespace lobby
