/*
 * Shows one child of this object at a time as a slide and rebuilds the match's piece list to suit
 * it. The arrow keys and StartSequence both go through ShowSlide, which hides the slide on show,
 * looks the new one up with GetSlide and hands it to SetupSlide. SetupSlide works on the shared
 * ChessMatch and ChessBoard instances, so both must exist by then.
 */
#include "match/tutorial/TutorialSequence.h"

#include "match/ChessBoard.h"
#include "match/ChessMatch.h"
#include "match/ChessPiece.h"
#include "match/MoveCalculator.h"
#include "match/tutorial/TutorialBoard.h"
#include "match/tutorial/TutorialMoveIndicator.h"
#include "match/tutorial/TutorialPiece.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/Keyboard.h"
#include "platform/render/MeshRenderer.h"

namespace match {

void TutorialSequence::OnStart() {
  platform::Transform& own = transform();
  for (std::size_t i = 0; i < own.childCount(); ++i) own.GetChild(i).gameObject().SetActive(false);
}

void TutorialSequence::OnUpdate() {
  const platform::Keyboard& keys = platform::Keyboard::Of(runtime());
  // Each step counts from the CurrentSlide the line before left, so both keys in one frame on
  // slide 3 set up slide 2 and then slide 3 again.
  if (keys.GetKeyDown("Left")) ShowSlide(CurrentSlide - 1);
  if (keys.GetKeyDown("Right")) ShowSlide(CurrentSlide + 1);
}

platform::GameObject* TutorialSequence::GetSlide(int slideNum) const {
  const platform::Transform& own = transform();
  // With three children, 0 to 2 name a slide, while -1 and 3 give null.
  if (slideNum < 0 || static_cast<std::size_t>(slideNum) >= own.childCount()) return nullptr;
  return &own.GetChild(static_cast<std::size_t>(slideNum)).gameObject();
}

void TutorialSequence::ShowSlide(int slideNum) {
  CurrentSlide = slideNum;
  if (platform::GameObject* previous = CurrentSlideGO.get()) previous->SetActive(false);
  SetupSlide(GetSlide(slideNum));
}

void TutorialSequence::SetupSlide(platform::GameObject* slide) {
  // Both early returns come before the piece list is touched, so a failed setup leaves the pieces
  // as they were.
  if (slide == nullptr) {
    platform::Log::Error("INVALID TUTORIAL SLIDE");
    return;
  }
  ChessMatch* match = ChessMatch::Instance();
  const ChessBoard* board = ChessBoard::Instance();
  if (match == nullptr || board == nullptr) {
    platform::Log::Error("TutorialSequence: no match or board to set the slide up on");
    return;
  }
  // A copy, because the match's list is emptied next; whatever is still in it after the marker
  // loop has no place on this slide.
  std::vector<platform::Ref<ChessPiece>> old = match->ChessPieceList;
  match->ChessPieceList.clear();
  for (TutorialPiece* marker : slide->GetComponentsInChildren<TutorialPiece>(true)) {
    marker->SetEnabled(false);
    if (auto* mesh = marker->GetComponent<platform::MeshRenderer>()) mesh->SetEnabled(false);
    const Square square = board->WorldToGridPosition(marker->transform().position());
    // Square, side and type must all agree: a white pawn that went from e2 to e4 does not serve a
    // marker on e2, so a new pawn is made and the old one destroyed. A reference whose piece is
    // gone matches nothing.
    auto same = std::find_if(old.begin(), old.end(), [&](const platform::Ref<ChessPiece>& piece) {
      const ChessPiece* p = piece.get();
      return p != nullptr && p->GridPosition == square && p->Side == marker->Side && p->Type == marker->Type;
    });
    if (same != old.end()) {
      match->ChessPieceList.push_back(*same);
      // Taking the piece out lets it serve one marker only and spares it from the destroy loop;
      // the push comes first because erasing invalidates the iterator.
      old.erase(same);
    } else if (ChessPiece* created = match->CreateChessPiece(marker->Type, marker->Side, square)) {
      created->CallAttention();
    }
  }
  for (const platform::Ref<ChessPiece>& piece : old) {
    if (ChessPiece* p = piece.get()) runtime().Destroy(p->gameObject());
  }
  // Runs once the list has been reconciled, so the moves are not worked out from the previous
  // slide's list.
  MoveCalculator::StartTurn_CalculateAndCacheAllPossibleMoves();
  AllowedMoves.clear();
  for (TutorialMoveIndicator* indicator : slide->GetComponentsInChildren<TutorialMoveIndicator>(true)) {
    AllowedMoves.emplace_back(indicator);
  }
  if (AllowedMoves.empty()) {
    platform::Log::Warning("TutorialSequence: slide " + slide->name() + " allows no move; the arrow keys leave it");
  }
  match->CurrentTurnPlayer = match->MyPlayerIdentity;
  CurrentSlideGO = slide;
  slide->SetActive(true);
  if (TutorialBoard* tutorial = TutorialBoard::Instance()) tutorial->MoveCompleted = false;
}

}  // namespace match
