/*
 * Converts between FEN text and the board's placement, side to move, castling rights and en
 * passant square. Reading splits the text at blanks and fills in placement and side first, because
 * the checks on castling rights and the en passant square depend on them. Move counters are
 * neither read nor written.
 */
#include "engine/FEN.h"

#include <vector>

#include "engine/Board.h"
#include "engine/Move.h"

namespace engine {

namespace {

// The index of a letter is its piece code; x holds the place of code 0, so reading it gives an
// empty square.
constexpr std::string_view kPieceLetters = "xPNBRQKpnbrqk";

// Returns at least one field, even for empty text, so fields[0] exists. Two blanks in a row give
// an empty field between them. The views point into the caller's text.
std::vector<std::string_view> SplitAtBlanks(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t blank = text.find(' ', start);
    if (blank == std::string_view::npos) {
      fields.push_back(text.substr(start));
      return fields;
    }
    fields.push_back(text.substr(start, blank - start));
    start = blank + 1;
  }
}

void DropRightsWithoutPieces(Board& board) {
  struct Right {
    int bit, king, kingSq, rook, rookSq;
  };
  constexpr Right kRights[] = {
      {Defs::CastleRightsKWCa, Defs::WKing, E1, Defs::WRook, H1},
      {Defs::CastleRightsQWCa, Defs::WKing, E1, Defs::WRook, A1},
      {Defs::CastleRightsKBCa, Defs::BKing, E8, Defs::BRook, H8},
      {Defs::CastleRightsQBCa, Defs::BKing, E8, Defs::BRook, A8},
  };
  for (const Right& r : kRights) {
    if (board.pieces[r.kingSq] != r.king || board.pieces[r.rookSq] != r.rook) board.CastlePermission &= ~r.bit;
  }
}

// An en passant square is kept only when the pawn that just double-pushed stands in
// front of it, on the rank the side to move captures onto.
bool EnPassantPossible(const Board& board, int sq) {
  if (board.pieces[sq] != Defs::Empty) return false;
  // With white to move, e6 (20) needs a black pawn on e5 (28).
  if (board.SideToPlay == Defs::White) return sq >= A6 && sq <= H6 && board.pieces[sq + 8] == Defs::BPawn;
  return sq >= A3 && sq <= H3 && board.pieces[sq - 8] == Defs::WPawn;
}

}  // namespace

void FEN::BoardFromFen(Board& board, std::string_view FeN) {
  const std::vector<std::string_view> fields = SplitAtBlanks(FeN);

  int sq = 0;
  for (const char c : fields[0]) {
    // A digit can carry sq past 64, so the bound is tested before each character and no write
    // leaves the board.
    if (sq >= 64) break;
    if (c == '/') continue;
    // A 1 needs no case of its own: it falls through as an unknown character, which also counts
    // one square.
    if (c >= '2' && c <= '8') {
      sq += c - '0';
      continue;
    }
    const std::size_t code = kPieceLetters.find(c);
    if (code != std::string_view::npos && code > 0) {
      board.bitboards[code] |= Bitboard{1} << sq;
      board.pieces[sq] = static_cast<int>(code);
    }
    ++sq;
  }

  board.SideToPlay = Defs::Black;
  if (fields.size() > 1 && !fields[1].empty() && fields[1][0] == 'w') board.SideToPlay = Defs::White;

  board.CastlePermission = Defs::CastleRightsNone;
  if (fields.size() > 2) {
    for (const char c : fields[2]) {
      if (c == 'K') board.CastlePermission |= Defs::CastleRightsKWCa;
      else if (c == 'Q') board.CastlePermission |= Defs::CastleRightsQWCa;
      else if (c == 'k') board.CastlePermission |= Defs::CastleRightsKBCa;
      else if (c == 'q') board.CastlePermission |= Defs::CastleRightsQBCa;
    }
  }
  DropRightsWithoutPieces(board);

  board.EnPassantSq = None;
  if (fields.size() > 3 && fields[3].size() >= 2 && (fields[3][1] == '3' || fields[3][1] == '6') &&
      fields[3][0] >= 'a' && fields[3][0] <= 'h') {
    // FEN counts ranks from white's side but squares count from a8: e3 gives 2 * 8 + 4 = 20,
    // mirrored to 44.
    const int sqFromFen = Defs::Mirror64((fields[3][1] - '1') * 8 + (fields[3][0] - 'a'));
    if (EnPassantPossible(board, sqFromFen)) board.EnPassantSq = sqFromFen;
  }
}

std::string FEN::FenFromBoard(const Board& board) {
  std::string text;
  int empties = 0;
  for (int sq = 0; sq < 64; ++sq) {
    const int code = board.pieces[sq];
    if (code == Defs::Empty) {
      ++empties;
    } else {
      if (empties) text += static_cast<char>('0' + empties);
      empties = 0;
      text += kPieceLetters[static_cast<std::size_t>(code)];
    }
    if (sq % 8 == 7) {
      // An open run of empty squares ends with its rank, so no count exceeds 8.
      if (empties) text += static_cast<char>('0' + empties);
      empties = 0;
      if (sq != 63) text += '/';
    }
  }
  text += ' ';
  text += board.SideToPlay == Defs::White ? 'w' : 'b';
  text += ' ';
  // With no rights this field stays empty, leaving two blanks in a row; SplitAtBlanks still finds
  // the en passant field fourth.
  if (board.CastlePermission & Defs::CastleRightsKWCa) text += 'K';
  if (board.CastlePermission & Defs::CastleRightsQWCa) text += 'Q';
  if (board.CastlePermission & Defs::CastleRightsKBCa) text += 'k';
  if (board.CastlePermission & Defs::CastleRightsQBCa) text += 'q';
  if (board.EnPassantSq == None) {
    text += " - ";
  } else {
    text += ' ';
    text += Move::SquareName(board.EnPassantSq);
  }
  return text;
}

}  // namespace engine
