#pragma once

#include <cstdint>

namespace engine {

// Undo record of one made move: the move and the state it replaced.
struct HMove {
  int move = 0;
  int ep = 0;
  int castle = 0;
  std::int64_t pos = 0;
  int fiftyMove = 0;
  int material = 0;  // Board::Material before
};

}  // namespace engine
