#pragma once

#include <array>

#include "engine/Defs.h"
#include "engine/MagicNumbers.h"
#include "engine/Ops.h"

namespace engine {

namespace detail {

inline constexpr int kRookDirs[4][2] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
inline constexpr int kBishopDirs[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

// Walks the rays from sq; each stops after the first square set in block, or at the edge.
constexpr Bitboard WalkRays(int sq, Bitboard block, bool rook) {
  Bitboard result = 0;
  for (const auto& d : rook ? kRookDirs : kBishopDirs) {
    int f = (sq & 7) + d[0], r = (sq >> 3) + d[1];
    while (f >= 0 && f < 8 && r >= 0 && r < 8) {
      const Bitboard b = Bitboard{1} << (r * 8 + f);
      result |= b;
      if (block & b) break;
      f += d[0];
      r += d[1];
    }
  }
  return result;
}

// Rays without their last square on the edge: a square is kept when the ray goes on past it.
constexpr Bitboard RayMask(int sq, bool rook) {
  Bitboard result = 0;
  for (const auto& d : rook ? kRookDirs : kBishopDirs) {
    int f = (sq & 7) + d[0], r = (sq >> 3) + d[1];
    while (f + d[0] >= 0 && f + d[0] < 8 && r + d[1] >= 0 && r + d[1] < 8) {
      result |= Bitboard{1} << (r * 8 + f);
      f += d[0];
      r += d[1];
    }
  }
  return result;
}

}  // namespace detail

// Magic-bitboard attack tables for rooks and bishops. The masks, shifts and magic
// numbers are fixed data; the attack databases are built once per run by Init().
struct Magics {
  // Rook rays from s without the edge square of each ray and without s.
  static constexpr std::array<Bitboard, 64> OccupancyMaskRook = [] {
    std::array<Bitboard, 64> t{};
    for (int s = 0; s < 64; ++s) t[s] = detail::RayMask(s, true);
    return t;
  }();

  static constexpr std::array<Bitboard, 64> OccupancyMaskBishop = [] {
    std::array<Bitboard, 64> t{};
    for (int s = 0; s < 64; ++s) t[s] = detail::RayMask(s, false);
    return t;
  }();

  // 64 minus the number of bits of the square's mask.
  static constexpr std::array<int, 64> MagicNumberShiftsRook = [] {
    std::array<int, 64> t{};
    for (int s = 0; s < 64; ++s) t[s] = 64 - Ops::NumberOfSetBits(OccupancyMaskRook[s]);
    return t;
  }();

  static constexpr std::array<int, 64> MagicNumberShiftsBishop = [] {
    std::array<int, 64> t{};
    for (int s = 0; s < 64; ++s) t[s] = 64 - Ops::NumberOfSetBits(OccupancyMaskBishop[s]);
    return t;
  }();

  static constexpr const std::array<Bitboard, 64>& MagicNumberRook = kMagicNumberRook;
  static constexpr const std::array<Bitboard, 64>& MagicNumberBishop = kMagicNumberBishop;

  // Each square's slice of the attack database: 2^bits entries, so the rook slices
  // take 800 KiB and the bishop slices 41 KiB instead of 4096 entries per square.
  static constexpr int RookTableSize = 102400;
  static constexpr int BishopTableSize = 5248;

  // Builds both databases; runs once per process however often it is called, so a
  // search on another thread never sees a table being rebuilt.
  static void Init();

  // Fills one square's databases (rook and bishop slices, 2^bits entries each).
  static void GenerateAttackDatabase(int sq, Bitboard magicRook, Bitboard magicBishop, Bitboard* rook,
                                     Bitboard* bishop);

  // The subset of mask m selected by the low `bits` bits of index: index bit i
  // selects the i-th lowest square of m.
  static constexpr Bitboard IndexToBitboard(int index, int bits, Bitboard m) {
    Bitboard result = 0;
    for (int i = 0; i < bits; ++i) {
      const int j = Ops::PopFirstBit(m);
      if (index & (1 << i)) result |= Bitboard{1} << j;
    }
    return result;
  }

  // Slow ray walks (the reference the databases are built from).
  static constexpr Bitboard RookAttack(int sq, Bitboard block) { return detail::WalkRays(sq, block, true); }
  static constexpr Bitboard Bishopattack(int sq, Bitboard block) { return detail::WalkRays(sq, block, false); }

  static constexpr int MagicIndex(Bitboard b, Bitboard magic, int bits) {
    return static_cast<int>((b * magic) >> (64 - bits));
  }

};

static_assert(Magics::MagicNumberShiftsRook[A8] == 52 && Magics::MagicNumberShiftsRook[B8] == 53 &&
              Magics::MagicNumberShiftsRook[B7] == 54);
static_assert(Magics::MagicNumberShiftsBishop[D5] == 55 && Magics::MagicNumberShiftsBishop[A8] == 58);

}  // namespace engine
