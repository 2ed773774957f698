/*
 * Fills the rook and bishop attack tables by walking the rays for each possible set of blockers.
 * Init hands every square its own slices and must have finished before the tables are read.
 */
#include "engine/Magics.h"

#include <mutex>

#include "engine/MoveGen.h"

namespace engine {

// Each index selects one subset of the mask: a rook on a8 has 12 mask squares, hence 4096 entries.
// The magic numbers may send two subsets to one slot only if their attacks are equal, as the later
// write wins.
void Magics::GenerateAttackDatabase(int sq, Bitboard magicRook, Bitboard magicBishop, Bitboard* rook,
                                    Bitboard* bishop) {
  const int rookBits = Ops::NumberOfSetBits(OccupancyMaskRook[sq]);
  for (int index = 0; index < (1 << rookBits); ++index) {
    const Bitboard occ = IndexToBitboard(index, rookBits, OccupancyMaskRook[sq]);
    rook[MagicIndex(occ, magicRook, rookBits)] = RookAttack(sq, occ);
  }
  const int bishopBits = Ops::NumberOfSetBits(OccupancyMaskBishop[sq]);
  for (int index = 0; index < (1 << bishopBits); ++index) {
    const Bitboard occ = IndexToBitboard(index, bishopBits, OccupancyMaskBishop[sq]);
    bishop[MagicIndex(occ, magicBishop, bishopBits)] = Bishopattack(sq, occ);
  }
}

void Magics::Init() {
  // The contents never change, so one build serves every board and thread of the run.
  static std::once_flag once;
  // Concurrent callers wait here until the first has finished building.
  std::call_once(once, [] {
    for (int sq = 0; sq < 64; ++sq) {
      GenerateAttackDatabase(sq, MagicNumberRook[sq], MagicNumberBishop[sq],
                             detail::MagicMoveRook + detail::kRookEntries[sq].offset,
                             detail::MagicMoveBishop + detail::kBishopEntries[sq].offset);
    }
  });
}

}  // namespace engine
