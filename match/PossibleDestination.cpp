/*
 * Places and colours one destination marker. SetColor and ResetAnimation first look up the child's
 * parts through BindParts and skip a part that is not there.
 */
#include "match/PossibleDestination.h"

#include "match/ChessBoard.h"
#include "platform/core/GameObject.h"

namespace match {

void PossibleDestination::BindParts() {
  // A sprite already found ends the lookup, and a marker without children has no child 0 to ask.
  if (sprite_ || transform().childCount() == 0) return;
  platform::GameObject& child = transform().GetChild(0).gameObject();
  sprite_ = child.GetComponent<platform::SpriteRenderer>();
  pulse_ = child.GetComponent<toolkit::OscillatorFade>();
}

void PossibleDestination::SetPosition(Square gridPosition) {
  // The square is kept even without a board; only the move in the world is skipped.
  GridPosition = gridPosition;
  if (const ChessBoard* board = ChessBoard::Instance()) transform().SetPosition(board->GridToWorldPosition(gridPosition));
}

void PossibleDestination::SetColor(platform::Color colour) {
  BindParts();
  if (platform::SpriteRenderer* sprite = sprite_.get()) sprite->color = colour;
  if (toolkit::OscillatorFade* pulse = pulse_.get()) pulse->OriginalColour = colour;
}

void PossibleDestination::ResetAnimation() {
  BindParts();
  if (toolkit::OscillatorFade* pulse = pulse_.get()) pulse->Reset();
}

}  // namespace match
