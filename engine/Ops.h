#pragma once

#include <array>
#include <bit>

#include "engine/Defs.h"

namespace engine {

// Bit operations on bitboards.
struct Ops {
  static constexpr Bitboard DeBruijn = 0x03F79D71B4CB0A89ULL;

  static constexpr std::array<Bitboard, 64> Pow2 = [] {
    std::array<Bitboard, 64> t{};
    for (int i = 0; i < 64; ++i) t[i] = Bitboard{1} << i;
    return t;
  }();

  // De Bruijn bit-scan table for the isolate-and-fill form b ^ (b - 1).
  static constexpr std::array<int, 64> Index64 = [] {
    std::array<int, 64> t{};
    for (int i = 0; i < 64; ++i) {
      const Bitboard b = Bitboard{1} << i;
      t[((b ^ (b - 1)) * DeBruijn) >> 58] = i;
    }
    return t;
  }();

  // The table form of the bit scan; FirstBit gives the same answer with the
  // processor's own instruction, which is what the hot paths want.
  static constexpr int FirstBitDeBruijn(Bitboard b) { return Index64[((b ^ (b - 1)) * DeBruijn) >> 58]; }

  // Index of the lowest set bit; b must not be 0.
  static constexpr int FirstBit(Bitboard b) { return std::countr_zero(b); }

  static constexpr int PopFirstBit(Bitboard& b) {
    const int s = FirstBit(b);
    b &= b - 1;
    return s;
  }

  static constexpr int NumberOfSetBits(Bitboard b) { return std::popcount(b); }

  static constexpr bool GetBit(int index, Bitboard b) { return (b >> index) & 1; }
};

static_assert(Ops::FirstBitDeBruijn(Bitboard{1} << 63) == 63);
static_assert(Ops::FirstBitDeBruijn(Bitboard{1} | Bitboard{1} << 63) == 0);

}  // namespace engine
