#pragma once

namespace engine {

// One entry of a move list: the move integer and its ordering score.
struct SMove {
  int move = 0;
  int score = 0;
};

}  // namespace engine
