/*
 * Turns board taps into a selection and then a move request. OnStart hooks the board's tap
 * callback to OnClicked, which selects, deselects, reselects or looks the tapped square up in the
 * selected piece's move list. SetSelectedPiece changes the selection along with its highlight,
 * markers and move list, so that these stay in step.
 */
#include "match/MoveInterface.h"

#include "match/ChessBoard.h"
#include "match/ChessMatch.h"
#include "match/ChessPiece.h"
#include "match/InnerGame_Network.h"
#include "match/MoveCalculator.h"
#include "match/PossibleDestinationManager.h"
#include "match/tutorial/TutorialBoard.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace match {

bool MoveInterface::ThisPieceCanBeMoved(const ChessPiece& cp) {
  const ChessMatch* match = ChessMatch::Live();
  if (match == nullptr || cp.Side != match->CurrentTurnPlayer) return false;
  return match->ControlBothSides || match->CurrentTurnPlayer == match->MyPlayerIdentity;
}

void MoveInterface::OnCreate() { instance_ = this; }

void MoveInterface::OnStart() {
  if (platform::GameObject* highlight = SelectedPieceHighlight.get()) highlight->SetActive(false);
  if (ChessBoard* board = ChessBoard::Instance()) {
    // The board keeps this callback, so it holds the input weakly: a tap after the input is
    // destroyed does nothing.
    platform::Ref<MoveInterface> self(this);
    board->TileTapped = [self](int x, int y) {
      if (MoveInterface* input = self.get()) input->OnClicked(Square{x, y});
    };
  }
}

void MoveInterface::OnClicked(Square gridPosition) {
  ChessMatch* match = ChessMatch::Live();
  if (match == nullptr) return;
  ChessPiece* tapped = match->GetPieceByPosition(gridPosition);
  ChessPiece* selected = CurrentlySelectedPiece.get();
  if (selected == nullptr) {
    SetSelectedPiece(tapped, true);
    return;
  }
  if (tapped == selected) {
    SetSelectedPiece(nullptr, true);
    return;
  }
  std::optional<Move> move;
  // A piece whose side is not to move can show its destinations, but a tap on one of them finds no
  // move here and only changes the selection.
  if (selected->Side == match->CurrentTurnPlayer && CurrentlySelectedPiece_MoveList) {
    move = MoveCalculator::GetMoveByPosition(*CurrentlySelectedPiece_MoveList, gridPosition);
  }
  if (!move) {
    // A tap on another piece selects that one; a tap on an empty square passes null and clears the
    // selection.
    SetSelectedPiece(tapped, true);
    return;
  }
  // A move the prompt lists as forbidden (it carries its threats) does nothing.
  if (!move->ThreateningPositions.empty()) return;
  // In en passant the captured pawn stands beside the destination, so the tapped square is empty
  // and the victim must come from the move.
  ChessPiece* target = move->Type == MoveType::EnPassant ? move->Target.get() : tapped;
  // The practice board is asked only where no match flow exists, and its branch leaves the
  // selection as it is.
  if (InnerGame_Network* flow = InnerGame_Network::Instance()) {
    // A move taken ends the selection; one refused keeps it, to choose again.
    if (flow->RequestMove(selected, *move, target)) SetSelectedPiece(nullptr, true);
  } else if (TutorialBoard* practice = TutorialBoard::Instance()) {
    practice->RequestMove(selected, *move, target);
  } else {
    platform::Log::Error("Move request NOT processed!!!");
  }
}

void MoveInterface::SetSelectedPiece(ChessPiece* piece, bool lowerpiece) {
  // Lowering comes before raising, so selecting the same piece again leaves it raised.
  if (ChessPiece* previous = CurrentlySelectedPiece.get(); lowerpiece && previous != nullptr && previous->Raised) {
    previous->Raise(false);
  }
  if (piece != nullptr && ThisPieceCanBeMoved(*piece)) {
    piece->Raise(true);
    ColourHighlight(PossibleDestinationManager::kMovable);
  } else {
    ColourHighlight(PossibleDestinationManager::kNotMovable);
  }
  CurrentlySelectedPiece = piece;
  if (platform::GameObject* highlight = SelectedPieceHighlight.get()) {
    highlight->SetActive(piece != nullptr);
    if (piece != nullptr) highlight->transform().SetPosition(piece->transform().position());
  }
  PossibleDestinationManager* markers = PossibleDestinationManager::Instance();
  // Old markers go before the early return below, so clearing the selection removes them too.
  if (markers != nullptr) markers->HidePossibleDestinations();
  if (piece == nullptr) {
    CurrentlySelectedPiece_MoveList.reset();
    return;
  }
  // Calculated afresh from the current position for either colour, not read from the piece's
  // cached MoveList.
  CurrentlySelectedPiece_MoveList = MoveCalculator::CalculateMovesForSinglePiece(*piece);
  if (markers != nullptr) markers->ShowPossibleDestinations(*CurrentlySelectedPiece_MoveList);
}

void MoveInterface::ColourHighlight(platform::Color colour) {
  platform::GameObject* highlight = SelectedPieceHighlight.get();
  if (highlight == nullptr || highlight->transform().childCount() == 0) return;
  auto* sprite = highlight->transform().GetChild(0).gameObject().GetComponent<platform::SpriteRenderer>();
  if (sprite != nullptr) sprite->color = colour;
}

bool MoveInterface::CanSelectPiece() {
  ChessMatch* match = ChessMatch::Live();
  return match != nullptr && !match->HasAnimatingPiece();
}

}  // namespace match
