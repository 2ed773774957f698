/*
 * Fills the shared key tables once and XORs the keys matching a board into its hash. Init must
 * come first: until then every key is zero and so is every hash.
 */
#include "engine/Zobrist.h"

#include <mutex>

#include "engine/Board.h"

namespace engine {

void Zobrist::Init() {
  static std::once_flag once;
  // A concurrent caller waits here until the keys are filled.
  std::call_once(once, [] {
    std::mt19937_64 rnd(700);
    for (auto& key : CastleRights) key = NextInt64(rnd);
    for (int sq = 0; sq < 64; ++sq) {
      for (auto& key : Pieces[sq]) key = NextInt64(rnd);
      EPSquares[sq] = NextInt64(rnd);
    }
    SideToPlay[0] = NextInt64(rnd);
    SideToPlay[1] = NextInt64(rnd);
  });
}

std::int64_t Zobrist::GetHashPosition(const Board& board) {
  std::int64_t hash = 0;
  for (int sq = 0; sq < 64; ++sq) hash ^= Pieces[sq][board.pieces[sq]];
  hash ^= SideToPlay[board.SideToPlay & 1];
  if (board.EnPassantSq != None) hash ^= EPSquares[board.EnPassantSq];
  return hash;
}

}  // namespace engine
