/*
 * Checks the attack tables and what is built on them: the knight and king tables, the slider
 * masks, shifts and magic numbers, the sliding lookups against a slow ray walk, and last the
 * board's attack and check queries. The fixture runs Magics::Init before each test, because
 * several tests read the tables without making a board. Squares count from A8 = 0 along each rank
 * to H1 = 63.
 */
#include <gtest/gtest.h>

#include "TestPositions.h"
#include "engine/Magics.h"
#include "engine/MoveGen.h"

namespace engine {
namespace {

Bitboard Bits(std::initializer_list<int> list) {
  Bitboard b = 0;
  // The shift is done on a Bitboard, since an int could not reach squares above 31.
  for (const int s : list) b |= Bitboard{1} << s;
  return b;
}

class MagicsTest : public ::testing::Test {
 protected:
  void SetUp() override { Magics::Init(); }
};

TEST_F(MagicsTest, LeaperTablesOfTheCorner) {
  // From a8 (0) a knight reaches c7 = 8 + 2 = 10 and b6 = 16 + 1 = 17.
  EXPECT_EQ(MoveGen::KnightAttacksDatabase[A8], Bits({10, 17}));
  EXPECT_EQ(MoveGen::KingAttacksDatabase[A8], Bits({1, 8, 9}));
  EXPECT_EQ(Ops::NumberOfSetBits(MoveGen::KnightAttacksDatabase[D4]), 8);
  EXPECT_EQ(MoveGen::KnightAttacksDatabase[H1], Bits({G3, F2}));
}

TEST_F(MagicsTest, MasksAndShifts) {
  // h8 (7) and a1 (56) are left out: a piece on the last square of a ray cannot shorten it.
  EXPECT_EQ(Magics::OccupancyMaskRook[A8], Bits({1, 2, 3, 4, 5, 6, 8, 16, 24, 32, 40, 48}));
  for (int sq = 0; sq < 64; ++sq) {
    const int rookBits = Ops::NumberOfSetBits(Magics::OccupancyMaskRook[sq]);
    const int bishopBits = Ops::NumberOfSetBits(Magics::OccupancyMaskBishop[sq]);
    EXPECT_TRUE(rookBits >= 10 && rookBits <= 12) << sq;
    EXPECT_TRUE(bishopBits >= 5 && bishopBits <= 9) << sq;
    EXPECT_EQ(Magics::MagicNumberShiftsRook[sq], 64 - rookBits);
    EXPECT_EQ(Magics::MagicNumberShiftsBishop[sq], 64 - bishopBits);
  }
  EXPECT_EQ(Magics::MagicNumberRook[A8], 0x1080001040008021ULL);
  EXPECT_EQ(Magics::MagicNumberBishop[A8], 0x1040210544028380ULL);
}

TEST_F(MagicsTest, RookRaysOfTheCorner) {
  EXPECT_EQ(Ops::NumberOfSetBits(MoveGen::RookAttack(A8, 0)), 14);
  const Bitboard blocked = MoveGen::RookAttack(A8, Bits({A5}));
  // The constant selects the a-file. The blocker's own square belongs to the attack set, and a4
  // and beyond do not.
  EXPECT_EQ(blocked & 0x0101010101010101ULL, Bits({A7, A6, A5}));
  EXPECT_EQ(MoveGen::QueenAttack(D4, 0), MoveGen::RookAttack(D4, 0) | MoveGen::BishopAttack(D4, 0));
}

// The lookup must agree with the slow ray walk for every occupancy of every mask,
// and occupied squares outside the mask must not change the answer.
TEST_F(MagicsTest, LookupMatchesRayWalkForEverySubset) {
  for (int sq = 0; sq < 64; ++sq) {
    for (const bool rook : {true, false}) {
      const Bitboard mask = rook ? Magics::OccupancyMaskRook[sq] : Magics::OccupancyMaskBishop[sq];
      const int bits = Ops::NumberOfSetBits(mask);
      for (int index = 0; index < (1 << bits); ++index) {
        const Bitboard occ = Magics::IndexToBitboard(index, bits, mask);
        // The noise is the four corners, less those in the mask and the slider's own square.
        const Bitboard noise = ~mask & 0x8100000000000081ULL & ~(Bitboard{1} << sq);
        const Bitboard slow = rook ? Magics::RookAttack(sq, occ) : Magics::Bishopattack(sq, occ);
        const Bitboard fast = rook ? MoveGen::RookAttack(sq, occ | noise) : MoveGen::BishopAttack(sq, occ | noise);
        ASSERT_EQ(fast, slow) << "square " << sq << (rook ? " rook" : " bishop") << " subset " << index;
      }
    }
  }
}

TEST_F(MagicsTest, IsAttackedAnySquareOfTheSet) {
  auto board = enginetest::MakeBoard("4k3/8/8/8/8/8/8/4K1r1 w - - 0 1");
  // One attacked square is enough: the rook on g1 hits f1 and e1.
  EXPECT_TRUE(board->IsAttacked(Bits({E1, F1, G1}), Defs::Black));
  EXPECT_TRUE(board->IsAttacked(Bits({F1}), Defs::Black));
  EXPECT_FALSE(board->IsAttacked(Bits({E2, D1}), Defs::Black));
  auto pawns = enginetest::MakeBoard("4k3/8/8/8/8/8/P6p/4K3 w - - 0 1");
  EXPECT_TRUE(pawns->IsAttacked(Bits({B3}), Defs::White));
  EXPECT_FALSE(pawns->IsAttacked(Bits({H3}), Defs::White));  // no wrap from a2 to h3
  EXPECT_TRUE(pawns->IsAttacked(Bits({G1}), Defs::Black));
  EXPECT_FALSE(pawns->IsAttacked(Bits({A1}), Defs::Black));  // no wrap from h2 to a1
  EXPECT_EQ(pawns->IsInCheck(), None);
  auto check = enginetest::MakeBoard("4k3/8/8/8/8/5n2/8/4K3 w - - 0 1");
  EXPECT_EQ(check->IsInCheck(), E1);
}

}  // namespace
}  // namespace engine
