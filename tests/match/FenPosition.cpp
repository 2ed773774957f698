/*
 * Reads the first four fields of a FEN into a list of pieces, the side to move and the last double
 * step; the move counters are ignored. Parse places the pieces first, because the castling field
 * then only changes marks on pieces already in the list. ToRuleBoard passes on the pieces alone,
 * without side or last move.
 */
#include "FenPosition.h"

#include <cctype>
#include <sstream>

namespace match::test {
namespace {

std::optional<match::PieceKind> KindOf(char c) {
  switch (c) {
    case 'p': return match::PieceKind::Pawn;
    case 'n': return match::PieceKind::Knight;
    case 'b': return match::PieceKind::Bishop;
    case 'r': return match::PieceKind::Rook;
    case 'q': return match::PieceKind::Queen;
    case 'k': return match::PieceKind::King;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<FenPosition> FenPosition::Parse(const std::string& fen) {
  std::istringstream in(fen);
  // A text that ends early leaves these two at "-", meaning no rights and no en passant.
  std::string placement, side, castling = "-", ep = "-";
  in >> placement >> side >> castling >> ep;
  FenPosition pos;
  int x = 0, y = 7;
  for (char c : placement) {
    if (c == '/') {
      --y;
      x = 0;
    } else if (c >= '1' && c <= '8') {
      x += c - '0';
    } else if (auto kind = KindOf(static_cast<char>(std::tolower(static_cast<unsigned char>(c))))) {
      const bool white = std::isupper(static_cast<unsigned char>(c)) != 0;
      const bool castles = *kind == match::PieceKind::King || *kind == match::PieceKind::Rook;
      // Only kings and rooks start as moved, until a castling letter clears them; other kinds,
      // pawns included, count as unmoved wherever they stand.
      pos.pieces.push_back({{x, y}, *kind, white, !castles});
      ++x;
    } else {
      return std::nullopt;
    }
    if (x > 8 || y < 0) return std::nullopt;
  }
  if (y != 0) return std::nullopt;
  pos.whiteToMove = side != "b";

  // Castling rights: the king and the named rook have never moved.
  for (char c : castling) {
    if (c == '-') continue;
    const bool white = std::isupper(static_cast<unsigned char>(c)) != 0;
    const int rank = white ? 0 : 7;
    // For 'Q' this gives rank 0 and file 0, so the king on e1 and the rook on a1 are marked.
    const int rookX = std::tolower(static_cast<unsigned char>(c)) == 'k' ? 7 : 0;
    for (auto& p : pos.pieces) {
      if (p.white != white || p.square.y != rank) continue;
      if ((p.kind == match::PieceKind::King && p.square.x == 4) ||
          (p.kind == match::PieceKind::Rook && p.square.x == rookX))
        p.unmoved = true;
    }
  }
  if (ep != "-" && ep.size() == 2) {
    const int file = ep[0] - 'a';
    const int rank = ep[1] - '1';
    // The square passed over lies between the pawn's start and its landing.
    const int dir = rank == 5 ? -1 : 1;
    // For "d6" the rank is 5 and dir is -1, giving d7 to d5; for "e3" it is e2 to e4.
    pos.lastMove = match::LastMove{{file, rank - dir}, {file, rank + dir}};
  }
  return pos;
}

match::RuleBoard FenPosition::ToRuleBoard() const {
  match::RuleBoard board;
  for (const auto& p : pieces) board.Place(p.square, {p.kind, p.white, p.unmoved});
  return board;
}

}  // namespace match::test
