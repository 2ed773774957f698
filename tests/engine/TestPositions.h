/*
 * Supplies chess positions with known leaf counts, and helpers that build a board from a FEN
 * string, mirror a FEN for the other colour, and copy a board's fields for comparison. The helpers
 * keep no state between calls: text or a board goes in, and a new board, string or value copy
 * comes out. A test can take a Snapshot, make and undo moves, then compare a second Snapshot with
 * the first. The functions are inline, so several test sources may include them.
 */
#pragma once

#include <array>
#include <cctype>
#include <cstdint>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Board.h"
#include "engine/FEN.h"

namespace enginetest {

struct PerftCase {
  const char* name;
  const char* fen;
  std::vector<std::uint64_t> counts;  // counts[d - 1] = leaves at depth d
};

// The published counts of the six standard perft positions.
inline const std::vector<PerftCase>& PerftCases() {
  // Built on the first call and kept until the program ends, so callers may hold the returned
  // reference.
  static const std::vector<PerftCase> cases = {
      {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
       {20, 400, 8902, 197281, 4865609, 119060324}},
      {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
       {48, 2039, 97862, 4085603, 193690690}},
      {"position3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", {14, 191, 2812, 43238, 674624, 11030083}},
      {"position4", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
       {6, 264, 9467, 422333, 15833292}},
      {"position5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", {44, 1486, 62379, 2103487, 89941194}},
      {"position6", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
       {46, 2079, 89890, 3894594, 164075551}},
  };
  return cases;
}

// GoogleTest finds this through the namespace of PerftCase, so it has to stay here; a failing case
// then prints as its name.
inline void PrintTo(const PerftCase& c, std::ostream* os) { *os << c.name; }

// Boards are large (the undo history and the PV table); keep them off the stack.
inline std::unique_ptr<engine::Board> MakeBoard(const std::string& fen) {
  return std::make_unique<engine::Board>(fen);
}

// The same position with colours swapped and the board mirrored rank for rank.
inline std::string FlipFen(const std::string& fen) {
  std::istringstream in(fen);
  std::string placement, side, castling, ep;
  in >> placement >> side >> castling >> ep;
  std::vector<std::string> ranks;
  std::string rank;
  for (const char c : placement) {
    if (c == '/') {
      ranks.push_back(rank);
      rank.clear();
    } else {
      // Swapping the case swaps the colour; the digits for empty squares pass through toupper
      // unchanged.
      rank += std::isupper(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c))
                                                           : static_cast<char>(std::toupper(c));
    }
  }
  // No slash follows the last rank, so it is added here or it would be lost.
  ranks.push_back(rank);
  std::string flipped;
  for (auto it = ranks.rbegin(); it != ranks.rend(); ++it) flipped += (flipped.empty() ? "" : "/") + *it;
  std::string rights;
  for (const char c : std::string("KQkq")) {
    // Walking KQkq keeps the usual order of the rights: "Kq" becomes "Qk".
    const char source = std::isupper(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c))
                                                                     : static_cast<char>(std::toupper(c));
    if (castling.find(source) != std::string::npos) rights += c;
  }
  if (rights.empty()) rights.push_back('-');  // not = "-": g++ 12 -O2 warns falsely (-Wrestrict)
  std::string passant = "-";
  // The file stays and rank r becomes 9 - r, so e3 turns into e6.
  if (ep.size() == 2) passant = std::string(1, ep[0]) + static_cast<char>('9' - (ep[1] - '0'));
  return flipped + (side == "w" ? " b " : " w ") + rights + " " + passant + " 0 1";
}

// Every position field of a board, for before/after comparisons.
struct Snapshot {
  std::array<engine::Bitboard, 16> bitboards;
  std::array<engine::Bitboard, 2> occupancy;
  std::array<int, 64> pieces;
  std::int64_t position;
  int ep, side, castle, fifty, ply, material;
  engine::BoardState state;

  // Copies by value, so moves made on the board later leave the snapshot as it was.
  explicit Snapshot(const engine::Board& b)
      : bitboards(b.bitboards),
        occupancy(b.occupancy),
        pieces(b.pieces),
        position(b.Position),
        ep(b.EnPassantSq),
        side(b.SideToPlay),
        castle(b.CastlePermission),
        fifty(b.FiftyMove),
        ply(b.ply),
        material(b.Material),
        state(b.State) {}

  bool operator==(const Snapshot&) const = default;
};

}  // namespace enginetest
