#pragma once
// A FEN text read into plain placements, for building test positions both as the
// referee's grid and as match records. Castling rights become unmoved kings and rooks;
// an en passant field becomes the double step that led to the position.
#include <optional>
#include <string>
#include <vector>

#include "match/rules/RuleBoard.h"
#include "match/rules/RuleMove.h"

namespace match::test {

struct FenPiece {
  match::RuleSquare square;
  match::PieceKind kind;
  bool white;
  bool unmoved;
};

struct FenPosition {
  std::vector<FenPiece> pieces;
  bool whiteToMove = true;
  std::optional<match::LastMove> lastMove;

  // Nothing for malformed text.
  static std::optional<FenPosition> Parse(const std::string& fen);

  match::RuleBoard ToRuleBoard() const;
};

// The six positions with published perft counts.
inline constexpr const char* kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
inline constexpr const char* kKiwipeteFen = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
inline constexpr const char* kPosition3Fen = "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1";
inline constexpr const char* kPosition4Fen = "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1";
inline constexpr const char* kPosition5Fen = "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8";
inline constexpr const char* kPosition6Fen = "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10";

}  // namespace match::test
