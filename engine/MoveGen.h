#pragma once

#include <array>

#include "engine/Defs.h"
#include "engine/Magics.h"
#include "engine/SMove.h"

namespace engine {

class Board;

namespace detail {

// What one slider lookup needs, packed into one cache line per square.
struct MagicEntry {
  Bitboard mask;
  Bitboard magic;
  int shift;
  int offset;  // start of the square's slice in the database
};

template <bool Rook>
constexpr std::array<MagicEntry, 64> MakeEntries() {
  std::array<MagicEntry, 64> t{};
  int offset = 0;
  for (int s = 0; s < 64; ++s) {
    const Bitboard mask = Rook ? Magics::OccupancyMaskRook[s] : Magics::OccupancyMaskBishop[s];
    t[s] = {mask, Rook ? Magics::MagicNumberRook[s] : Magics::MagicNumberBishop[s],
            Rook ? Magics::MagicNumberShiftsRook[s] : Magics::MagicNumberShiftsBishop[s], offset};
    offset += 1 << Ops::NumberOfSetBits(mask);
  }
  return t;
}

inline constexpr std::array<MagicEntry, 64> kRookEntries = MakeEntries<true>();
inline constexpr std::array<MagicEntry, 64> kBishopEntries = MakeEntries<false>();
static_assert(kRookEntries[63].offset + (1 << (64 - kRookEntries[63].shift)) == Magics::RookTableSize);
static_assert(kBishopEntries[63].offset + (1 << (64 - kBishopEntries[63].shift)) == Magics::BishopTableSize);

// The attack databases (Magics::Init fills them; all zero before).
alignas(64) inline Bitboard MagicMoveRook[Magics::RookTableSize];
alignas(64) inline Bitboard MagicMoveBishop[Magics::BishopTableSize];

constexpr Bitboard LeaperAttacks(int sq, const int (&steps)[8][2]) {
  Bitboard result = 0;
  for (const auto& st : steps) {
    const int f = (sq & 7) + st[0], r = (sq >> 3) + st[1];
    if (f >= 0 && f < 8 && r >= 0 && r < 8) result |= Bitboard{1} << (r * 8 + f);
  }
  return result;
}

inline constexpr int kKnightSteps[8][2] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
inline constexpr int kKingSteps[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

}  // namespace detail

// Pseudo-legal move generation with ordering scores, and the attack lookups it uses.
struct MoveGen {
  static constexpr std::array<Bitboard, 64> KnightAttacksDatabase = [] {
    std::array<Bitboard, 64> t{};
    for (int s = 0; s < 64; ++s) t[s] = detail::LeaperAttacks(s, detail::kKnightSteps);
    return t;
  }();

  static constexpr std::array<Bitboard, 64> KingAttacksDatabase = [] {
    std::array<Bitboard, 64> t{};
    for (int s = 0; s < 64; ++s) t[s] = detail::LeaperAttacks(s, detail::kKingSteps);
    return t;
  }();

  // Attack sets include the first occupied square of each ray, of either colour.
  static Bitboard RookAttack(int sq, Bitboard occupancy) {
    const detail::MagicEntry& e = detail::kRookEntries[sq];
    return detail::MagicMoveRook[e.offset + static_cast<int>(((occupancy & e.mask) * e.magic) >> e.shift)];
  }
  static Bitboard BishopAttack(int sq, Bitboard occupancy) {
    const detail::MagicEntry& e = detail::kBishopEntries[sq];
    return detail::MagicMoveBishop[e.offset + static_cast<int>(((occupancy & e.mask) * e.magic) >> e.shift)];
  }
  static Bitboard QueenAttack(int sq, Bitboard occupancy) {
    return RookAttack(sq, occupancy) | BishopAttack(sq, occupancy);
  }

  // All pseudo-legal moves of the side to move, written from moves[StartAt] on; returns
  // their number. depth (the search's remaining depth) selects the killer pair.
  static int GenerateMoves(const Board& board, SMove* moves, int StartAt, int depth);

  // Captures, promotions and en passant captures for the quiescence search.
  static int GenerateCapturingMoves(const Board& board, SMove* moves, int StartAt);
};

static_assert(MoveGen::KnightAttacksDatabase[A8] == ((Bitboard{1} << 10) | (Bitboard{1} << 17)));
static_assert(MoveGen::KingAttacksDatabase[A8] == ((Bitboard{1} << 1) | (Bitboard{1} << 8) | (Bitboard{1} << 9)));

}  // namespace engine
