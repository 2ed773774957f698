/*
 * Checks the packing of a move into one int and the bit helpers for bitboards. CreateMove takes
 * from, to, piece, captured piece and flag, and the getters must return each field unchanged. The
 * scans count from the lowest bit, and the De Bruijn version must agree with FirstBit.
 */
#include <gtest/gtest.h>

#include "engine/Move.h"
#include "engine/Ops.h"

namespace engine {
namespace {

TEST(MoveTest, CastlingConstantDecodes) {
  EXPECT_EQ(Move::GetFrom(Move::WhiteKingSide), E1);
  EXPECT_EQ(Move::GetTo(Move::WhiteKingSide), 62);
  EXPECT_EQ(Move::GetPiece(Move::WhiteKingSide), Defs::WKing);
  EXPECT_TRUE(Move::IsCastle(Move::WhiteKingSide));
  EXPECT_FALSE(Move::IsCapture(Move::WhiteKingSide));
  EXPECT_FALSE(Move::IsPromotion(Move::WhiteKingSide));
  EXPECT_EQ(Move::PrintMove(Move::BlackQueenSide), "e8c8");
}

TEST(MoveTest, EnPassantCaptureIsNotACapture) {
  const int m = Move::CreateMove(E5, D6, Defs::WPawn, 0, Defs::EnPassantFlag);
  EXPECT_TRUE(Move::IsEnPassantCapt(m));
  // The captured field is 0 for en passant, so code looking for captures has to test
  // IsEnPassantCapt as well.
  EXPECT_FALSE(Move::IsCapture(m));
  EXPECT_FALSE(Move::IsCastle(m));
  EXPECT_EQ(Move::MovingPieceSide(m), 0);
}

TEST(MoveTest, FieldsRoundTrip) {
  const int m = Move::CreateMove(B7, A8, Defs::WPawn, Defs::BRook, Defs::PromoKnight);
  EXPECT_EQ(Move::GetFrom(m), B7);
  EXPECT_EQ(Move::GetTo(m), A8);
  EXPECT_EQ(Move::GetPiece(m), Defs::WPawn);
  EXPECT_EQ(Move::GetCapture(m), Defs::BRook);
  EXPECT_EQ(Move::GetPromo(m), Defs::PromoKnight);
  EXPECT_TRUE(Move::IsPromotion(m));
  EXPECT_TRUE(Move::IsCapture(m));
  // The text has no promotion letter, so the four promotions on one square print alike.
  EXPECT_EQ(Move::PrintMove(m), "b7a8");
}

TEST(OpsTest, BitScans) {
  EXPECT_EQ(Ops::FirstBit(Bitboard{1} << 63), 63);
  EXPECT_EQ(Ops::FirstBit((Bitboard{1} << 63) | 1), 0);
  Bitboard b = 0b1010;
  // Popping returns the index of the lowest set bit and clears it in the argument.
  EXPECT_EQ(Ops::PopFirstBit(b), 1);
  EXPECT_EQ(b, 0b1000u);
  for (int i = 0; i < 64; ++i) {
    // Bit 63 is added as a decoy, so a scan from the wrong end fails for every i below 63.
    const Bitboard x = (Bitboard{1} << i) | (i < 63 ? Bitboard{1} << 63 : 0);
    EXPECT_EQ(Ops::FirstBitDeBruijn(x), Ops::FirstBit(x)) << i;
  }
  EXPECT_EQ(Ops::NumberOfSetBits(0xF0F0), 8);
  // The index comes first. 0xF0F0 has bits 4 to 7 and 12 to 15 set.
  EXPECT_TRUE(Ops::GetBit(4, 0xF0F0));
  EXPECT_FALSE(Ops::GetBit(3, 0xF0F0));
}

}  // namespace
}  // namespace engine
