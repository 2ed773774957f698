#pragma once

#include <string>

namespace engine {

// The move integer: from (bits 0-5), to (6-11), moving piece (12-15), captured piece
// (16-19; 0 for an en passant capture too) and flag (20-23). 0 means no move.
struct Move {
  static constexpr int CreateMove(int from, int to, int piece, int capture, int flag) {
    return from | to << 6 | piece << 12 | capture << 16 | flag << 20;
  }
  static constexpr int GetFrom(int m) { return m & 0x3F; }
  static constexpr int GetTo(int m) { return (m >> 6) & 0x3F; }
  static constexpr int GetPiece(int m) { return (m >> 12) & 0xF; }
  static constexpr int GetCapture(int m) { return (m >> 16) & 0xF; }
  // The whole flag field: 1 en passant, 2 castling, 4..7 promotion.
  static constexpr int GetPromo(int m) { return (m >> 20) & 0xF; }
  // No move sets bits 24 and up, so this is always 0; kept for callers that ask.
  static constexpr int MovingPieceSide(int m) { return m >> 24; }

  // An en passant capture carries captured code 0, so it does not count here.
  static constexpr bool IsCapture(int m) { return (m & 0xF0000) != 0; }
  static constexpr bool IsEnPassantCapt(int m) { return (m & 0x700000) == 0x100000; }
  static constexpr bool IsCastle(int m) { return (m & 0x700000) == 0x200000; }
  static constexpr bool IsPromotion(int m) { return (m & 0x700000) > 0x200000; }

  // "e2e4": the lower-case names of the from and to squares.
  static std::string PrintMove(int m);
  static std::string SquareName(int sq);

  // The four castling moves (the king's two-square move with flag 2).
  static constexpr int WhiteKingSide = 2125756;   // e1-g1
  static constexpr int WhiteQueenSide = 2125500;  // e1-c1
  static constexpr int BlackKingSide = 2146692;   // e8-g8
  static constexpr int BlackQueenSide = 2146436;  // e8-c8
};

static_assert(Move::CreateMove(60, 62, 6, 0, 2) == Move::WhiteKingSide);
static_assert(Move::CreateMove(60, 58, 6, 0, 2) == Move::WhiteQueenSide);
static_assert(Move::CreateMove(4, 6, 12, 0, 2) == Move::BlackKingSide);
static_assert(Move::CreateMove(4, 2, 12, 0, 2) == Move::BlackQueenSide);

}  // namespace engine
