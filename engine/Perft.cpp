/*
 * Counts legal leaves by walking the move tree depth first on one board, making and undoing each
 * move in place. Count and Divide allocate a single buffer of depth times MaxMoves entries, and
 * Walk hands each deeper ply the next MaxMoves slice, so a parent's list survives its children.
 */
#include "engine/Perft.h"

#include <algorithm>

#include "engine/MoveGen.h"

namespace engine {

std::uint64_t Perft::Walk(Board& board, SMove* moves, int depth) {
  const int count = MoveGen::GenerateMoves(board, moves, 0, 0);
  std::uint64_t nodes = 0;
  for (int i = 0; i < count; ++i) {
    board.MakeMove(moves[i].move);
    // Legality is known only once the move is made, so an illegal move is skipped here but still
    // undone below.
    if (!board.MoveWasIllegal()) nodes += depth == 1 ? 1 : Walk(board, moves + Defs::MaxMoves, depth - 1);
    board.UndoMove();
  }
  return nodes;
}

std::uint64_t Perft::Count(Board& board, int depth) {
  depth = std::min(depth, MaxDepth);
  if (depth <= 0) return 1;
  std::vector<SMove> moves(static_cast<std::size_t>(depth) * Defs::MaxMoves);
  return Walk(board, moves.data(), depth);
}

std::vector<std::pair<int, std::uint64_t>> Perft::Divide(Board& board, int depth) {
  std::vector<std::pair<int, std::uint64_t>> result;
  depth = std::min(depth, MaxDepth);
  if (depth <= 0) return result;
  std::vector<SMove> moves(static_cast<std::size_t>(depth) * Defs::MaxMoves);
  const int count = MoveGen::GenerateMoves(board, moves.data(), 0, 0);
  for (int i = 0; i < count; ++i) {
    const int move = moves[i].move;
    board.MakeMove(move);
    if (!board.MoveWasIllegal()) {
      result.emplace_back(move, depth == 1 ? 1 : Walk(board, moves.data() + Defs::MaxMoves, depth - 1));
    }
    board.UndoMove();
  }
  return result;
}

}  // namespace engine
