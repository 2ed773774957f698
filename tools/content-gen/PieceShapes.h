#pragma once
// The piece models: turned profiles for the round pieces with what tells them apart
// seen from above and at a slant (the rook's battlements, the bishop's mitre, the
// queen's coronet, the king's cross and cat ears), and an extruded head for the
// knight. Sized for squares one unit wide, standing on y = 0, centred on the y axis;
// the pawn is the shortest, the king the tallest.
#include <string>

#include "Mesh.h"

namespace contentgen {

class PieceShapes {
 public:
  // "bishop", "king", "knight", "pawn", "queen" or "rook".
  static Mesh Make(const std::string& piece);
};

}  // namespace contentgen
