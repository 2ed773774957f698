// Finds magic multipliers for the engine's rook and bishop attack tables and prints
// them as engine/MagicNumbers.h. Usage: magics [SEED]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/Magics.h"

namespace {

using engine::Bitboard;
using engine::Magics;

// The multipliers kept for a8 when they still work.
constexpr Bitboard kA8Rook = 0x1080001040008021ULL;
constexpr Bitboard kA8Bishop = 0x1040210544028380ULL;

// Tries `magic` on all 2^bits blocker patterns of the square's mask. Two patterns may share a key
// if their attacks are equal; differing attacks under one key rule the multiplier out.
bool Works(int sq, Bitboard magic, bool rook, std::vector<Bitboard>& used, std::vector<int>& epochOf,
           int epoch) {
  const Bitboard mask = rook ? Magics::OccupancyMaskRook[sq] : Magics::OccupancyMaskBishop[sq];
  const int bits = engine::Ops::NumberOfSetBits(mask);
  for (int index = 0; index < (1 << bits); ++index) {
    const Bitboard occ = Magics::IndexToBitboard(index, bits, mask);
    const Bitboard attack = rook ? Magics::RookAttack(sq, occ) : Magics::Bishopattack(sq, occ);
    const int key = Magics::MagicIndex(occ, magic, bits);
    // An entry counts as filled only if stamped with this call's epoch, which spares clearing both
    // tables per candidate. Each call on the same tables therefore needs a fresh epoch.
    if (epochOf[key] != epoch) {
      epochOf[key] = epoch;
      used[key] = attack;
    } else if (used[key] != attack) {
      return false;
    }
  }
  return true;
}

Bitboard Find(int sq, bool rook, std::mt19937_64& rnd, Bitboard preferred) {
  // Room for 12 index bits, the most a rook's mask needs. The stamps start at -1, which no epoch
  // uses.
  std::vector<Bitboard> used(4096);
  std::vector<int> epochOf(4096, -1);
  int epoch = 0;
  const Bitboard mask = rook ? Magics::OccupancyMaskRook[sq] : Magics::OccupancyMaskBishop[sq];
  // A `preferred` of 0 means there is none. One that fails the test falls through to the random
  // search.
  if (preferred && Works(sq, preferred, rook, used, epochOf, epoch++)) return preferred;
  for (;;) {
    // A bit survives three ANDs with a chance of 1 in 8, leaving about 8 of 64 set.
    const Bitboard magic = rnd() & rnd() & rnd();  // sparse candidates succeed far more often
    // A cheap filter that drops multipliers spreading the mask thinly over the top byte, before
    // the costly full test.
    if (engine::Ops::NumberOfSetBits((mask * magic) & 0xFF00000000000000ULL) < 6) continue;
    if (Works(sq, magic, rook, used, epochOf, epoch++)) return magic;
  }
}

void Print(const char* name, const Bitboard (&magics)[64]) {
  std::printf("inline constexpr std::array<Bitboard, 64> %s = {\n", name);
  for (int sq = 0; sq < 64; ++sq) {
    std::printf("%s0x%016llXULL,%s", sq % 4 == 0 ? "    " : " ", static_cast<unsigned long long>(magics[sq]),
                sq % 4 == 3 ? "\n" : "");
  }
  std::printf("};\n");
}

}  // namespace

// Rooks and bishops draw from one generator in a fixed order, so a seed reproduces the same
// tables; changing the order of the searches changes the output.
int main(int argc, char** argv) {
  const unsigned long long seed = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2024;
  std::mt19937_64 rnd(seed);
  Bitboard rook[64], bishop[64];
  for (int sq = 0; sq < 64; ++sq) {
    rook[sq] = Find(sq, true, rnd, sq == 0 ? kA8Rook : 0);
    bishop[sq] = Find(sq, false, rnd, sq == 0 ? kA8Bishop : 0);
  }
  // Printing starts only once all the searches are done, and the result goes to standard output.
  std::printf("#pragma once\n\n#include <array>\n\n#include \"engine/Defs.h\"\n\nnamespace engine {\n\n");
  std::printf("// Magic multipliers, found by tools/magics (seed %llu); regenerate with\n", seed);
  std::printf("// `magics > engine/MagicNumbers.h`. Square a8 keeps its long-standing pair.\n");
  Print("kMagicNumberRook", rook);
  Print("kMagicNumberBishop", bishop);
  std::printf("\n}  // namespace engine\n");
  return 0;
}
