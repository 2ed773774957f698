/*
 * Both buttons share one helper, which stores the choice in the options before it opens the next
 * screen, so that the screen can already read it, and logs the event last.
 */
#include "lobby/ModeSelectionScreen.h"

#include "lobby/LobbyAnalytics.h"
#include "net/OuterGameOptions.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {
namespace {

void Choose(bool versusAI, const char* event) {
  net::OuterGameOptions::VersusAI = versusAI;
  toolkit::UIScreenManager::PushScreen("AIPlayerScreen");
  LobbyAnalytics::Log(event);
}

}  // namespace

void ModeSelectionScreen::Init() {
  BindButton("AIBUTTON", [] { Choose(true, "play_vs_ai"); });
  BindButton("VERSUS BUTTON", [] { Choose(false, "play_vs_player"); });
}

}  // namespace lobby
