#pragma once
// AIPlayerScreen: the match lobby, against the engine ("AI LOBBY": colour and
// difficulty) or against a player ("PLAYER LOBBY"), with the chosen piece set and
// board in a preview. Its start leaves the join request in the client model for the
// match scene and loads it.
#include "platform/core/Routine.h"
#include "toolkit/screens/UIScreen.h"

namespace lobby {

class AIPlayerScreen : public toolkit::UIScreen {
 public:
  static constexpr const char* kMatchScene = "InnerGame";
  static constexpr const char* kNotLoggedIn = "You are not logged in yet. Please wait for the connection to the server.";
  static constexpr const char* kNoServer = "The match cannot start: no game server is set up for this game.";

  void Init() override;
  platform::Routine StartGame();

 protected:
  void OnGetFocus() override;

 private:
  // The colour toggle's state reads "BLACK" when the player takes black.
  bool PlayerIsWhite();
  void ShowPiecePreview(bool i_am_white);
  platform::Routine ShowPreviewAfterToggle();
  // Ends the start when there is nothing to start: the loading screen goes again.
  static void AbandonStart(const std::string& message);
};

}  // namespace lobby
