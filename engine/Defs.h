#pragma once

#include <cstdint>

namespace engine {

// Bit s of a bitboard stands for square s (a8 = 0 ... h1 = 63).
using Bitboard = std::uint64_t;

// Square s = (8 - rank) * 8 + file, the order in which FEN lists the squares.
// clang-format off
enum Squares : int {
  A8, B8, C8, D8, E8, F8, G8, H8,
  A7, B7, C7, D7, E7, F7, G7, H7,
  A6, B6, C6, D6, E6, F6, G6, H6,
  A5, B5, C5, D5, E5, F5, G5, H5,
  A4, B4, C4, D4, E4, F4, G4, H4,
  A3, B3, C3, D3, E3, F3, G3, H3,
  A2, B2, C2, D2, E2, F2, G2, H2,
  A1, B1, C1, D1, E1, F1, G1, H1,
  None
};
// clang-format on

enum class BoardState : int { InProgress = 0, BlackMate = 1, WhiteMate = 2, StaleMate = 3, Repetition = 4 };

enum class PromotePiece : int { Knight = 4, Bishop = 5, Rook = 6, Queen = 7 };

struct Defs {
  static constexpr int Empty = 0;
  static constexpr int WPawn = 1, WKnight = 2, WBishop = 3, WRook = 4, WQueen = 5, WKing = 6;
  static constexpr int BPawn = 7, BKnight = 8, BBishop = 9, BRook = 10, BQueen = 11, BKing = 12;

  static constexpr int White = 1, Black = 0;

  static constexpr int CastleRightsQWCa = 1, CastleRightsKWCa = 2, CastleRightsQBCa = 4, CastleRightsKBCa = 8;
  static constexpr int CastleRightsNone = 0;

  // Flags of the move integer.
  static constexpr int EnPassantFlag = 1;
  static constexpr int CastleMove = 2;
  static constexpr int PromoKnight = 4, PromoBishop = 5, PromoRook = 6, PromoQueen = 7;

  static constexpr int MaxDepth = 64;   // ply slots of the search's move lists
  static constexpr int MaxMoves = 256;  // move slots per ply

  // Same file on the mirrored rank.
  static constexpr int Mirror64(int s) { return s ^ 56; }

  static constexpr bool IsWhitePiece(int code) { return code >= WPawn && code <= WKing; }
  static constexpr bool IsBlackPiece(int code) { return code >= BPawn && code <= BKing; }
};

}  // namespace engine
