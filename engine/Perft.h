#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Board.h"

namespace engine {

// Counts the leaves of the legal move tree, with the engine's own generator, make,
// king-attack test and undo.
class Perft {
 public:
  static constexpr int MaxDepth = Defs::MaxDepth - 1;

  // Leaves at depth plies below the board's position; depth is clamped to MaxDepth.
  static std::uint64_t Count(Board& board, int depth);
  // The same per legal root move, in generation order.
  static std::vector<std::pair<int, std::uint64_t>> Divide(Board& board, int depth);

 private:
  static std::uint64_t Walk(Board& board, SMove* moves, int depth);
};

}  // namespace engine
