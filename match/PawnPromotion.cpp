/*
 * Holds a pawn's move back until a replacement piece is chosen, then sends both together through
 * MatchFlow. PromptSelectPiece stores the move index and the prompt it belongs to; a button tap
 * sends it, and OnPrompt drops it when another prompt arrives. Cached_SelectedMoveID doubles as
 * the state: kNoMove means nothing is waiting.
 */
#include "match/PawnPromotion.h"

#include <utility>

#include "match/MatchFlow.h"
#include "model/Match.h"
#include "model/MatchActionPrompt.h"
#include "net/GameClientModel.h"

namespace match {
namespace {

model::Text CurrentPromptID() {
  const net::GameClientModel* model = net::GameClientModel::Instance();
  const model::Ref<model::Match> match = model != nullptr ? model->match() : nullptr;
  if (!match || !match->matchActionPrompt) return std::nullopt;
  return match->matchActionPrompt->promptID;
}

}  // namespace

void PawnPromotion::Init() {
  const std::pair<const char*, const char*> buttons[] = {
      {"Btn Knight", "KNIGHT"}, {"Btn Rook", "ROOK"}, {"Btn Bishop", "BISHOP"}, {"Btn Queen", "QUEEN"}};
  for (const auto& [button, piece] : buttons) {
    // The strings are copied into the handler, which is called after this function has returned.
    BindButton(button, [this, button = std::string(button), piece = std::string(piece)] {
      // A second tap while the chooser fades out has no move left to send.
      if (Cached_SelectedMoveID == kNoMove) return;
      AnimateButtonDefault(button, kPulseScale, kPulseSeconds, kPulseSeconds);
      SelectReplacementPieceType(piece);
    });
  }
}

void PawnPromotion::Reset() {
  Cached_SelectedMoveID = kNoMove;
  openedForPrompt_.reset();
  Hide(false);
  UIScreen::Reset();
}

void PawnPromotion::PromptSelectPiece(std::int32_t cachedSelectedMoveID, ChessPiece* /*cp*/, const Move& /*move*/) {
  Cached_SelectedMoveID = cachedSelectedMoveID;
  openedForPrompt_ = CurrentPromptID();
  Show(true);
}

void PawnPromotion::SelectReplacementPieceType(const std::string& piecename) {
  const std::int32_t index = Cached_SelectedMoveID;
  // Cleared before the send, so a new prompt or second tap that arrives meanwhile finds no waiting
  // move.
  Cached_SelectedMoveID = kNoMove;
  openedForPrompt_.reset();
  if (MatchFlow* flow = MatchFlow::Current()) {
    flow->SendConfirmedMoveToServer(index, piecename);
  } else {
    platform::Log::Error("PawnPromotion - no match flow; the promotion is not sent");
  }
  Hide(true);
}

void PawnPromotion::OnPrompt(const model::Text& promptID) {
  // The same prompt arriving again leaves the chooser open. A different one makes the stored index
  // meaningless, since it counts into the old prompt's moves.
  if (Cached_SelectedMoveID == kNoMove || promptID == openedForPrompt_) return;
  Cached_SelectedMoveID = kNoMove;
  openedForPrompt_.reset();
  StopAnimatedTransition();
  Hide(false);
}

}  // namespace match
