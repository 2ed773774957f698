/*
 * Checks how FEN text becomes a board and how a board is written back. The reading tests go field
 * by field: placement, side to move, castling rights, en passant square, then malformed input,
 * which must still yield a board. The last test fixes the exact text FenFromBoard writes, which
 * differs from standard FEN in its spacing and leaves out the move counters.
 */
#include <gtest/gtest.h>

#include "TestPositions.h"
#include "engine/FEN.h"

namespace engine {
namespace {

using enginetest::MakeBoard;

// Squares count from a8 = 0 along each rank down to h1 = 63. So e8 is bit 4, e1 is bit 60, and
// White's pawns on rank 2 fill bits 48 to 55.
TEST(FenTest, OpeningPosition) {
  auto b = MakeBoard(std::string(FEN::Default));
  EXPECT_EQ(b->WPawn(), 0x00FF000000000000ULL);
  EXPECT_EQ(b->BPawn(), 0x000000000000FF00ULL);
  EXPECT_EQ(b->WKing(), Bitboard{1} << 60);
  EXPECT_EQ(b->BKing(), Bitboard{1} << 4);
  EXPECT_EQ(b->pieces[0], Defs::BRook);
  EXPECT_EQ(b->GetPieceAt(E1), Defs::WKing);
  EXPECT_EQ(b->CastlePermission, 15);
  EXPECT_EQ(b->SideToPlay, Defs::White);
  EXPECT_EQ(b->EnPassantSq, None);
  EXPECT_EQ(b->WOcc(), 0xFFFF000000000000ULL);
  EXPECT_EQ(b->BOcc(), 0x000000000000FFFFULL);
  EXPECT_EQ(b->ply, 0);
  EXPECT_EQ(b->FiftyMove, 0);
  EXPECT_EQ(b->State, BoardState::InProgress);
  // The key stored while reading must equal one computed afresh from the finished board.
  EXPECT_EQ(b->Position, Zobrist::GetHashPosition(*b));
  EXPECT_GE(b->Position, 0);
}

// The text stops after the castling field and its dash, without counters. FenFromBoard writes this
// same string for the opening position.
TEST(FenTest, TheMatchsOwnStringReadsWithAllRights) {
  auto b = MakeBoard("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - ");
  EXPECT_EQ(b->SideToPlay, Defs::White);
  EXPECT_EQ(b->CastlePermission, 15);
  EXPECT_EQ(b->EnPassantSq, None);
}

// Rights are a bit mask: Q = 1, K = 2, q = 4, k = 8. "Kq" is therefore 2 + 4 = 6.
struct CastlingCase {
  const char* field;
  int rights;
};

TEST(FenTest, CastlingField) {
  // Letter order does not matter and an unknown letter is skipped, so "xQ" still gives 1. The
  // empty field leaves two spaces in a row and must read as no rights.
  for (const CastlingCase& c : {CastlingCase{"Kq", 6}, CastlingCase{"-", 0}, CastlingCase{"", 0},
                                CastlingCase{"qkQK", 15}, CastlingCase{"xQ", 1}}) {
    auto b = MakeBoard(std::string("r3k2r/8/8/8/8/8/8/R3K2R w ") + c.field + " - 0 1");
    EXPECT_EQ(b->CastlePermission, c.rights) << c.field;
  }
}

// The match writes rights from unmoved pieces without looking at their types; a right
// whose king or rook is not at home would make castling move a piece that is not there.
TEST(FenTest, RightsWithoutKingAndRookAtHomeAreDropped) {
  // King on f1: both white rights go, 15 - 3 = 12. Below, the a8 rook on b8 costs only q, 15 - 4 =
  // 11, and a white knight on h8 costs only k, 15 - 8 = 7.
  EXPECT_EQ(MakeBoard("r3k2r/8/8/8/8/8/8/R4K1R w KQkq - 0 1")->CastlePermission, 12);
  EXPECT_EQ(MakeBoard("1r2k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1")->CastlePermission, 11);
  EXPECT_EQ(MakeBoard("r3k2N/8/8/8/8/8/8/R3K2R w KQkq - 0 1")->CastlePermission, 7);
}

struct EnPassantCase {
  const char* fen;
  int square;
};

TEST(FenTest, EnPassantField) {
  for (const EnPassantCase& c : {
           // The index is (8 - rank) * 8 + file with a = 0: e3 gives 5 * 8 + 4 = 44, e6 gives 2 *
           // 8 + 4 = 20. A wrong rank, a file off the board or a cut-off field gives None.
           EnPassantCase{"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", 44},
           EnPassantCase{"rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR w KQkq e6 0 1", 20},
           EnPassantCase{"rnbqkbnr/ppp1pppp/8/3p4/8/8/PPPPPPPP/RNBQKBNR w KQkq d6 0 1", 19},
           EnPassantCase{"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e4 0 1", None},
           EnPassantCase{"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", None},
           EnPassantCase{"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq i3 0 1", None},
           EnPassantCase{"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e", None},
           // No pawn in front of the square, or the wrong side to move: no double push made it.
           EnPassantCase{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq e3 0 1", None},
           EnPassantCase{"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e3 0 1", None},
       }) {
    EXPECT_EQ(MakeBoard(c.fen)->EnPassantSq, c.square) << c.fen;
  }
}

// With no side field the default is Black, not White, and there are no castling rights.
TEST(FenTest, PlacementOnlyLeavesBlackToMove) {
  auto b = MakeBoard("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
  EXPECT_EQ(b->SideToPlay, Defs::Black);
  EXPECT_EQ(b->CastlePermission, 0);
  EXPECT_EQ(b->EnPassantSq, None);
  EXPECT_EQ(Ops::NumberOfSetBits(b->WOcc() | b->BOcc()), 32);
}

struct MalformedCase {
  const char* fen;
  int pieceCount;
  int side;
};

// Malformed text never reaches outside the board: unknown characters take one square,
// squares past 64 are ignored, missing or empty fields keep their defaults.
TEST(FenTest, MalformedTextGivesTheLenientReading) {
  // In the row ending "7k8888K", the black king takes square 63, the last one, so the white king
  // falls past the end and the count is 1. The Z characters use up squares without placing pieces.
  // A double space makes field 1 empty, so the "w" after it is not read as the side and Black
  // stays to move.
  for (const MalformedCase& c : {
           MalformedCase{"", 0, Defs::Black},
           MalformedCase{" ", 0, Defs::Black},
           MalformedCase{"8/8/8", 0, Defs::Black},
           MalformedCase{"KQ", 2, Defs::Black},
           MalformedCase{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/PPPPPPPP w", 32, Defs::White},
           MalformedCase{"8/8/8/8/8/8/8/7k8888K w", 1, Defs::White},
           MalformedCase{"ZZZZZZZZ/8/8/8/8/8/8/7K  w", 1, Defs::Black},  // empty field 1
           MalformedCase{"9k/8/8/8/8/8/8/K7 x", 2, Defs::Black},
           MalformedCase{"k0K/8/8/8/8/8/8/8 w - - 0 1 extra", 2, Defs::White},
           MalformedCase{"\xff\x01/\x80", 0, Defs::Black},
       }) {
    auto b = MakeBoard(c.fen);
    EXPECT_EQ(Ops::NumberOfSetBits(b->WOcc() | b->BOcc()), c.pieceCount) << c.fen;
    EXPECT_EQ(b->SideToPlay, c.side) << c.fen;
    EXPECT_GE(b->Position, 0);
  }
  // "9" and "0" count as one square each.
  auto nine = MakeBoard("9k/8/8/8/8/8/8/K7 w");
  // The "9" used up square 0 only, which puts the king on index 1.
  EXPECT_EQ(nine->pieces[1], Defs::BKing);
}

TEST(FenTest, FenFromBoard) {
  EXPECT_EQ(FEN::FenFromBoard(*MakeBoard(std::string(FEN::Default))),
            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - ");
  // With an en passant square the text ends right after it; without one it ends in a dash and a
  // space.
  EXPECT_EQ(FEN::FenFromBoard(*MakeBoard("rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR w Kq e6 0 1")),
            "rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR w Kq e6");
  // No rights are written as an empty field, not a dash, hence the two spaces after "b". The
  // reader takes an empty castling field as 0, as CastlingField checks.
  EXPECT_EQ(FEN::FenFromBoard(*MakeBoard("8/8/8/3k4/8/8/8/4K3 b - - 0 1")), "8/8/8/3k4/8/8/8/4K3 b  - ");
}

}  // namespace
}  // namespace engine
