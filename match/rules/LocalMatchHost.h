#pragma once
// What undo and restart need from the match scene, handed in so that the referee
// itself knows nothing of the client model or the 3D board.
#include <cstdint>
#include <functional>

#include "model/Match.h"
#include "model/codec/Types.h"

namespace match {

struct LocalMatchHost {
  model::Text ownPlayerID;     // the logged-in player: undo only on this player's turn
  std::int32_t ownSeat = 0;    // the seat whose prompt undo computes again
  // After the board went back: store the match in the client model, rebuild the board
  // and set up the turn from the new prompt.
  std::function<void(model::Match&)> boardReset;
};

}  // namespace match
