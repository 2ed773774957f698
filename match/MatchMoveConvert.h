#pragma once
// The server's move record turned into a move of the 3D board, whose pieces are
// found by square.
#include <string>
#include "match/Move.h"
#include "model/MatchMove.h"

namespace match {

class MatchMoveConvert {
 public:
  static Move Convert(const model::MatchMove& record);
  static std::string GetMoveTypeFromClientMoveType(MoveType type);
};

}  // namespace match
