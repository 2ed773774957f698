#pragma once
// The piece models: turned profiles for the round pieces, an extruded head for the
// knight, and a pair of cat ears on the king. Sized for squares one unit wide,
// standing on y = 0, centred on the y axis.
#include <string>

#include "Mesh.h"

namespace contentgen {

class PieceShapes {
 public:
  // "bishop", "king", "knight", "pawn", "queen" or "rook".
  static Mesh Make(const std::string& piece);
};

}  // namespace contentgen
