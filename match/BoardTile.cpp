#include "match/BoardTile.h"

#include "match/ChessBoard.h"

namespace match {

void BoardTile::SetGridPosition(int x, int y) {
  _GridPositionX = x;
  _GridPositionY = y;
}

Square BoardTile::GridPosition() const {
  const Square tile{_GridPositionX, _GridPositionY};
  const ChessBoard* board = ChessBoard::Instance();
  return board != nullptr ? board->GetWhiteFlipped(tile) : tile;
}

bool BoardTile::HandlesPointer(platform::PointerEventType type) const {
  // The press must be taken for its release to come back here. Pointers over an
  // open screen never reach the 3D scene.
  return type == platform::PointerEventType::PointerDown || type == platform::PointerEventType::PointerUp;
}

void BoardTile::OnPointer(const platform::PointerEventData& data) {
  if (data.type != platform::PointerEventType::PointerUp) return;
  if (ChessBoard* board = ChessBoard::Instance()) board->OnTileClicked(GridPosition());
}

}  // namespace match
