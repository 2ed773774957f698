// Reads arbitrary bytes as a FEN string, then walks two plies of the position with
// make and undo, checking that every undo gives back the board it started from and
// that the material kept by make matches a fresh count.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/Board.h"
#include "engine/Evaluation.h"
#include "engine/FEN.h"
#include "engine/MoveGen.h"

namespace {

struct Fields {
  std::array<engine::Bitboard, 16> bitboards;
  std::array<engine::Bitboard, 2> occupancy;
  std::array<int, 64> pieces;
  std::int64_t position;
  int ep, side, castle, fifty, ply, material;
  bool operator==(const Fields&) const = default;
};

Fields Capture(const engine::Board& b) {
  return {b.bitboards, b.occupancy, b.pieces, b.Position, b.EnPassantSq, b.SideToPlay, b.CastlePermission,
          b.FiftyMove, b.ply, b.Material};
}

void Walk(engine::Board& b, engine::SMove* moves, int depth) {
  const int n = engine::MoveGen::GenerateMoves(b, moves, 0, 0);
  engine::MoveGen::GenerateCapturingMoves(b, moves, engine::Defs::MaxMoves);
  for (int i = 0; i < n; ++i) {
    const Fields before = Capture(b);
    b.MakeMove(moves[i].move);
    if (b.Material != engine::Evaluation::Evaluate(b)) std::abort();
    if (depth > 1 && !b.MoveWasIllegal()) Walk(b, moves + engine::Defs::MaxMoves, depth - 1);
    b.UndoMove();
    if (!(Capture(b) == before)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view fen(reinterpret_cast<const char*>(data), size);
  static auto moves = std::make_unique<engine::SMove[]>(3 * engine::Defs::MaxMoves);
  auto board = std::make_unique<engine::Board>(fen);
  if (board->Position < 0) std::abort();
  Walk(*board, moves.get(), 2);
  board->IsInCheck();
  (void)engine::FEN::FenFromBoard(*board);
  return 0;
}
