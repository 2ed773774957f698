#pragma once
// TutorialPiece: a scene marker of a practice slide: a piece of this type and side
// stands on the board square nearest to it. The marker itself is never shown.
#include "match/ChessPieceTypes.h"
#include "match/tutorial/TutorialMarkerGrid.h"
#include "platform/core/Component.h"

namespace match {

class TutorialPiece : public platform::Component {
 public:
  ChessPieceTypes Type = ChessPieceTypes::NOPIECETYPE;
  bool Side = false;  // true = white

  static platform::Vector3 SnapToGrid(platform::Vector3 worldpos) { return TutorialMarkerGrid::SnapToGrid(worldpos); }
};

}  // namespace match
