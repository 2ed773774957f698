/*
 * Runs the overlay naming both players of a match, with their colours, countdowns, undo button and
 * legend. Init must come first: it takes the two pawn sprites from the layout and binds the
 * buttons. ShowPlayerOverlays then fills the panels for one match, with the local player at the
 * bottom, and StopCountdowns halts both timers. Children are found by path, and the helpers skip
 * one that is missing.
 */
#include "match/PlayerVersusOverlayScreen.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "match/ChessAIModule.h"
#include "match/ChessPiece.h"
#include "match/GamePausedScreen.h"
#include "match/MatchFlow.h"
#include "match/MatchSetup.h"
#include "model/MatchPlayer.h"
#include "net/GameClientModel.h"
#include "net/OuterGameOptions.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "toolkit/screens/UIScreenManager.h"
#include "toolkit/widgets/RoundTimer.h"

namespace match {
namespace {

constexpr const char* kTopColour = "Player Top/Playername Container/PlayerColor";
constexpr const char* kBottomColour = "Player Bottom/Playername Container/PlayerColor";

std::string TopName() {
  if (const MatchSetup setup = MatchSetup::Current(); setup.versusAI) {
    std::string level = setup.difficulty;
    // toupper is defined only for unsigned char values and EOF, hence the parameter type; a plain
    // char may be negative. The difficulty "hard" gives "HARD AI".
    std::transform(level.begin(), level.end(), level.begin(), [](unsigned char c) { return std::toupper(c); });
    return level + " AI";
  }
  const net::GameClientModel* model = net::GameClientModel::Instance();
  const model::Ref<model::MatchPlayer> opponent = model != nullptr ? model->GetMatchPlayerOpponent() : nullptr;
  // A missing model, opponent or name all end in the same placeholder.
  if (!opponent || !opponent->matchPlayerName) return PlayerVersusOverlayScreen::kNoOpponentName;
  return *opponent->matchPlayerName;
}

}  // namespace

void PlayerVersusOverlayScreen::Init() {
  // The layout's top panel carries the white pawn and its bottom panel the black one. Both must be
  // read before ShowPlayerOverlays overwrites the panels, or the colours could be swapped for
  // good.
  if (auto* white = Get<platform::Image>(kTopColour)) WhitePawn = white->sprite;
  if (auto* black = Get<platform::Image>(kBottomColour)) BlackPawn = black->sprite;

  BindButton("Btn Pause", [] { toolkit::UIScreenManager::PushScreen<GamePausedScreen>(); });
  BindButton("Btn Legend", [this] { ShowLegend(true); });
  BindButton("Btn Close Legend", [this] { ShowLegend(false); });
  BindButton("Btn UndoMove", [] {
    platform::Log::Info("TODO - PRESSED UNDO");
    // The flow is looked up at the press, so the button does nothing when no match flow is
    // current.
    if (MatchFlow* flow = MatchFlow::Current()) flow->UndoMove();
  });
}

void PlayerVersusOverlayScreen::Reset() {
  Hide(false);
  SetActive("Legend Container", false);
  SetActive("Btn UndoMove", false);
  SetActive("Btn Close Legend", false);
}

void PlayerVersusOverlayScreen::ShowPlayerOverlays(bool I_Am_White) {
  Show(false);
  SetLabel("Player Bottom/Playername Container/Playername", net::OuterGameOptions::PlayerUserName);
  SetLabel("Player Top/Playername Container/Playername", TopName());
  // For a white local player the bottom panel gets the sprite that Init read from the top panel,
  // and the top panel gets the black one.
  SetColour(kBottomColour, I_Am_White ? WhitePawn : BlackPawn);
  SetColour(kTopColour, I_Am_White ? BlackPawn : WhitePawn);
  // No countdowns against a prepared engine; the match flow then shows the mover's
  // countdown each turn.
  const ChessAIModule* engine = ChessAIModule::Instance();
  const bool countdowns = engine == nullptr || !engine->AI_Active;
  SetActive("Player Top/Timer Container", countdowns);
  SetActive("Player Bottom/Timer Container", countdowns);
}

void PlayerVersusOverlayScreen::ShowUndoButton(bool active) { SetActive("Btn UndoMove", active); }

void PlayerVersusOverlayScreen::StopCountdowns() {
  for (const char* timer : {"Player Top/Timer Container/Timer", "Player Bottom/Timer Container/Timer"}) {
    if (auto* countdown = Get<toolkit::RoundTimer>(timer)) countdown->StopTimer();
  }
  // Undo is withdrawn together with the clocks, even if a timer was not found.
  SetActive("Btn UndoMove", false);
}

// The close button is active exactly while ShowLegend has the legend open, so it serves as the
// open flag. Invoking its click takes the same road as a real tap, and calling this with the
// legend closed changes nothing.
void PlayerVersusOverlayScreen::CheckAndCloseLegend() {
  platform::GameObject* close = Get("Btn Close Legend");
  if (close == nullptr || !close->activeSelf()) return;
  if (auto* button = close->GetComponent<platform::Button>()) button->onClick.Invoke();
}

void PlayerVersusOverlayScreen::ShowLegend(bool show) {
  SetActive("Legend Container", show);
  SetActive("Btn Legend", !show);
  SetActive("Btn Close Legend", show);
  // Only pieces that exist at this moment are told; one created later does not learn that the
  // legend is open.
  for (ChessPiece* piece : runtime().FindObjectsOfType<ChessPiece>()) piece->ShowLegend(show);
}

void PlayerVersusOverlayScreen::SetColour(const char* panel, const std::shared_ptr<const platform::Sprite>& sprite) {
  if (auto* image = Get<platform::Image>(panel)) image->sprite = sprite;
}

void PlayerVersusOverlayScreen::SetActive(const char* child, bool active) {
  if (platform::GameObject* object = Get(child)) object->SetActive(active);
}

}  // namespace match
