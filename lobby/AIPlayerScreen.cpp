/*
 * Runs the lobby screen shown before a match, against the engine or a player. Other screens leave
 * the chosen skin, board and opponent kind in OuterGameOptions, and each gain of focus copies them
 * into labels, images and the preview. The start button runs a coroutine that turns those choices
 * into a join request, caches it in the client model and then loads the match scene. Each way that
 * start can fail goes through AbandonStart, which takes the loading screen down and gives the
 * reason.
 */
#include "lobby/AIPlayerScreen.h"

#include <memory>

#include "lobby/ChessBoardPreview.h"
#include "lobby/social/FriendsRequests.h"
#include "lobby/LobbyAnalytics.h"
#include "model/config/Lobby.h"
#include "model/request/RequestJoinTable.h"
#include "net/GameClientModel.h"
#include "net/OuterGameOptions.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Label.h"
#include "toolkit/screens/GenericPopupScreen.h"
#include "toolkit/screens/UIScreenManager.h"
#include "toolkit/widgets/ToggleButton.h"

namespace lobby {

using net::OuterGameOptions;

void AIPlayerScreen::Init() {
  BindButton("Btn Back", [] { toolkit::UIScreenManager::PopScreen(); });
  BindButton("SelectSkinBtn", [] { toolkit::UIScreenManager::PushScreen("SkinSelectionScreen"); });
  BindButton("Select Board Btn", [] { toolkit::UIScreenManager::PushScreen("BoardSelectionScreen"); });
  BindButton("Btn Start Game", [this] { StartRoutine(StartGame()); });
  BindButton("Choose Color Btn", [this] { StartRoutine(ShowPreviewAfterToggle()); });
  BindButton("Versus Player Container/Invite Friend Btn", [] {
    toolkit::UIScreenManager::PushScreen("FriendsListScreen");
    FriendsRequests::Send();
  });
}

// A missing toggle, or a state other than exactly "BLACK", counts as white, so the preview has a
// side to show even when no colour is fixed.
bool AIPlayerScreen::PlayerIsWhite() {
  const auto* toggle = Get<toolkit::ToggleButton>("Choose Color Btn");
  return toggle == nullptr || toggle->CurrentState != "BLACK";
}

// SetPieces is itself a routine: it is started here and not awaited, so callers go on before it
// has finished.
void AIPlayerScreen::ShowPiecePreview(bool i_am_white) {
  if (auto* preview = Get<ChessBoardPreview>("ChessBoardPreview")) {
    StartRoutine(preview->SetPieces(OuterGameOptions::SelectedSkinName, i_am_white));
  }
}

platform::Routine AIPlayerScreen::ShowPreviewAfterToggle() {
  // Whichever of the click's listeners runs first, the toggle has stepped by the
  // next frame: the preview shows the colour the click selected.
  co_await platform::NextFrame{};
  // The state is read after the wait, not captured at the click, so two clicks within one frame
  // both show the final colour.
  ShowPiecePreview(PlayerIsWhite());
}

// An unset choice is skipped, which leaves the widget as it was. The pieces are redrawn only when
// a skin sprite is set, although the preview is given the skin's name.
void AIPlayerScreen::OnGetFocus() {
  if (!OuterGameOptions::SelectedSkinName.empty()) SetLabel("Selected Skin Name", OuterGameOptions::SelectedSkinName);
  if (const auto& skin = OuterGameOptions::SelectedSkinSprite) {
    if (auto* image = Get<platform::Image>("Selected Skin Image")) image->sprite = platform::SpriteAssets::Named(*skin);
    ShowPiecePreview(PlayerIsWhite());
  }
  if (!OuterGameOptions::SelectedBoardName.empty()) {
    SetLabel("Selected Board Name", OuterGameOptions::SelectedBoardName);
  }
  if (const auto& board = OuterGameOptions::SelectedBoardSprite) {
    if (auto* image = Get<platform::Image>("Select Board Btn")) image->sprite = platform::SpriteAssets::Named(*board);
    if (auto* preview = Get<ChessBoardPreview>("ChessBoardPreview")) preview->SetBoard(*board);
  }
  const bool versusAI = OuterGameOptions::VersusAI;
  if (platform::GameObject* container = Get("Versus AI Container")) container->SetActive(versusAI);
  if (platform::GameObject* container = Get("Versus Player Container")) container->SetActive(!versusAI);
  SetLabel("Title", versusAI ? "AI LOBBY" : "PLAYER LOBBY");
}

// The pop names no screen, so it has to come while the loading screen is still on top, before the
// popup is set up.
void AIPlayerScreen::AbandonStart(const std::string& message) {
  toolkit::UIScreenManager::PopScreen();  // the loading screen
  if (auto* box = toolkit::UIScreenManager::Get<toolkit::GenericPopupScreen>()) box->SetUp(message);
}

platform::Routine AIPlayerScreen::StartGame() {
  toolkit::UIScreenManager::PushScreen("LoadingScreen");
  net::GameClientModel* model = net::GameClientModel::Instance();
  model::Lobby::LobbyType kind = model::Lobby::LobbyType::NORMAL;
  std::int32_t colour = 0;
  if (model == nullptr) {
    // Without a server there is no client model, and the match scene would stay on
    // its loading screen for good, even against the engine.
    platform::Log::Warning("AIPlayerScreen - no game server is set up; the match cannot start");
    AbandonStart(kNoServer);
    co_return;
  }
  if (OuterGameOptions::VersusAI) {
    const auto* difficulty = Get<toolkit::ToggleButton>("Difficulty Level Btn");
    if (difficulty != nullptr) OuterGameOptions::DifficultyLevel = difficulty->CurrentState;
    const auto* label = Get<platform::Label>("Choose Color Btn/Label");
    const std::string colourText = label != nullptr ? label->text() : std::string();
    // The request's colour comes from the label's text, not the toggle's state: "WHITE" gives 1,
    // "BLACK" gives 2, and other text or a missing label gives 0.
    colour = colourText == "WHITE" ? 1 : colourText == "BLACK" ? 2 : 0;
    kind = model::Lobby::LobbyType::BOT;
  } else {
    // The server seats only a logged-in player; a match scene would wait for ever.
    if (!model->player()) {
      platform::Log::Warning("AIPlayerScreen - no login yet; a match against a player cannot start");
      AbandonStart(kNotLoggedIn);
      co_return;
    }
    OuterGameOptions::DifficultyLevel = "HUMAN";
  }
  // The request must be cached before LoadScene, since the match scene takes it from the model.
  model->SetCachedRequestJoinTable(std::make_shared<model::RequestJoinTable>(kind, 1, colour), std::nullopt);
  co_await platform::WaitForSeconds{0.3f};
  OuterGameOptions::ScreenToReturnToFromInnerGame = "AIPlayerScreen";
  if (platform::Status status = runtime().LoadScene(kMatchScene); !status) {
    platform::Log::Error("AIPlayerScreen - cannot load the match: " + status.message());
    AbandonStart("The match cannot be loaded.");
    co_return;
  }
  // Failed starts have returned by now, so these events count only matches whose scene load
  // succeeded.
  LobbyAnalytics::Log("chess_skin_used", {{"chess_skin_name", OuterGameOptions::SelectedSkinName}});
  LobbyAnalytics::Log("chess_board_used", {{"chess_board_name", OuterGameOptions::SelectedBoardName}});
}

}  // namespace lobby
