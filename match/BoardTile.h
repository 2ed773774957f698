#pragma once
// BoardTile: one tile of the board; a tap released on its collider goes to the
// board with the tile's logical square.
#include "match/Square.h"
#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace match {

class BoardTile : public platform::Component, public platform::PointerHandler {
 public:
  int _GridPositionX = 0;
  int _GridPositionY = 0;

  void SetGridPosition(int x, int y);
  // The logical square, with the board's current direction.
  Square GridPosition() const;

  bool HandlesPointer(platform::PointerEventType type) const override;
  void OnPointer(const platform::PointerEventData& data) override;
};

}  // namespace match
