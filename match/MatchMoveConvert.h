#pragma once
// The server's move record turned into a move of the 3D board, whose pieces are
// found by square.
#include <string>
#include "match/Move.h"
#include "match/MoveFaultLog.h"
#include "model/MatchMove.h"

namespace match {

class MatchMoveConvert {
 public:
  // A move the board cannot place is said in the log, or into `faults` when given.
  static Move Convert(const model::MatchMove& record, MoveFaultLog* faults = nullptr);
  static std::string GetMoveTypeFromClientMoveType(MoveType type);
};

}  // namespace match
