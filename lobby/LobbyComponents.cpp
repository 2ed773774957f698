/*
 * Ties the lobby's component classes to the string names they are registered under. The strings
 * are separate from the C++ names: renaming a class leaves its key alone, while editing a string
 * changes the key that the registry knows.
 */
#include "lobby/LobbyComponents.h"

#include "lobby/AIPlayerScreen.h"
#include "lobby/BottomBar.h"
#include "lobby/ChessBoardPreview.h"
#include "lobby/MainScreen.h"
#include "lobby/ModeSelectionScreen.h"
#include "lobby/PrivacyPolicyScreen.h"
#include "lobby/PromoPopUp.h"
#include "lobby/QuitScreen.h"
#include "lobby/StartScreenFlow.h"

namespace lobby {

void LobbyComponents::Register(platform::ComponentRegistry& registry) {
  registry.Register<StartScreenFlow>("StartScreenFlow");
  // The entries mix full screens with parts such as BottomBar and ChessBoardPreview.
  registry.Register<MainScreen>("MainScreen");
  registry.Register<BottomBar>("BottomBar");
  registry.Register<ModeSelectionScreen>("ModeSelectionScreen");
  registry.Register<AIPlayerScreen>("AIPlayerScreen");
  registry.Register<ChessBoardPreview>("ChessBoardPreview");
  registry.Register<PromoPopUp>("PromoPopUp");
  registry.Register<PrivacyPolicyScreen>("PrivacyPolicyScreen");
  registry.Register<QuitScreen>("QuitScreen");
}

}  // namespace lobby
