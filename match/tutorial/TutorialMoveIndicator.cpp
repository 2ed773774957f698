/*
 * Shows or hides a hint's hand and floor mark according to whether a piece is selected, and keeps
 * the board square the hint stands on. OnStart finds the parts and reads the square; OnFixedUpdate
 * then compares the wanted state with the hand's and acts only on a change.
 */
#include "match/tutorial/TutorialMoveIndicator.h"

#include "match/ChessBoard.h"
#include "match/MoveInterface.h"
#include "match/tutorial/TutorialBoard.h"
#include "platform/core/Transform.h"

namespace match {

void TutorialMoveIndicator::OnStart() {
  platform::Transform& own = transform();
  if (own.childCount() > 0) HandIndicator = &own.GetChild(0).gameObject();
  if (own.childCount() > 1) FloorIndicator = &own.GetChild(1).gameObject();
  ReadSquare();
  started_ = true;
}

void TutorialMoveIndicator::ReadSquare() {
  if (const ChessBoard* board = ChessBoard::Instance()) GridPosition = board->WorldToGridPosition(transform().position());
}

void TutorialMoveIndicator::OnFixedUpdate() {
  platform::GameObject* hand = HandIndicator.get();
  if (hand == nullptr) return;
  const MoveInterface* input = MoveInterface::Instance();
  const bool selected = input != nullptr && input->CurrentlySelectedPiece.get() != nullptr;
  const TutorialBoard* board = TutorialBoard::Instance();
  // With EncourageSelect true the hand shows while nothing is selected (false != true); with it
  // false, once a piece is selected.
  const bool show = !(board != nullptr && board->MoveCompleted) && selected != EncourageSelect;
  if (show == hand->activeSelf()) return;
  ReadSquare();
  hand->SetActive(show);
  if (platform::GameObject* floor = FloorIndicator.get()) floor->SetActive(show);
}

}  // namespace match
