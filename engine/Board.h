/*
 * Holds a chess position in several matching forms and changes it one move at a time, so that the
 * search never has to rebuild it. MakeMove saves the fields it cannot derive backwards in
 * History[ply], then updates bitboards, occupancy, mailbox, key and score together; UndoMove
 * reverses the pieces and copies the saved fields back. Moves are played before they are known to
 * be legal: the caller makes one, asks MoveWasIllegal, and undoes it, strictly last made, first
 * undone. IsAttacked answers the king tests from the bitboards alone.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/Defs.h"
#include "engine/Evaluation.h"
#include "engine/HMove.h"
#include "engine/MoveGen.h"
#include "engine/PVTable.h"
#include "engine/SMove.h"
#include "engine/Zobrist.h"

namespace engine {

// One position for one search: bitboards by piece code, a mailbox, the game state,
// the undo history and the search tables. Changed only by MakeMove and UndoMove.
class Board {
 public:
  static constexpr int HistorySize = 2056;
  static constexpr int PvTableSizeMB = 2;

  // Reads the position from a FEN string (see FEN::BoardFromFen).
  explicit Board(std::string_view Fen);

  // MakeMoveWithCheck updates this; MakeMove and UndoMove leave it alone, so moves tried in a
  // search do not end the game.
  BoardState State = BoardState::InProgress;

  // Bitboards by piece code; entry 0 and 13..15 stay empty (so any 4-bit code indexes safely).
  std::array<Bitboard, 16> bitboards{};
  // Occupancy by side: [Defs::Black] and [Defs::White].
  std::array<Bitboard, 2> occupancy{};
  // Piece code by square, the same facts as the bitboards seen from the other side. Any change to
  // one must be made to the other.
  std::array<int, 64> pieces{};
  // Hash key of the position, used for repetition and for the table of best moves. MakeMove
  // updates it by XOR, where applying the same number twice removes it.
  std::int64_t Position = 0;
  int EnPassantSq = None;
  int SideToPlay = Defs::Black;
  int CastlePermission = Defs::CastleRightsNone;
  // Moves by either side since the last capture or pawn move, so 100 means fifty by each.
  int FiftyMove = 0;
  // Evaluation::Evaluate of this position, kept up to date by make and undo.
  int Material = 0;
  std::array<HMove, HistorySize> History{};
  // Next free entry of History, and so the number of moves UndoMove can take back.
  int ply = 0;
  PVTable PvTable;
  // Only the first entries, as many as GetPVLine returned, belong to the current line; later ones
  // may be left from an earlier call.
  std::array<int, Defs::MaxDepth> PvArray{};
  // Indexed by piece code and target square. Quiet moves that raise alpha add their depth, so
  // those proven by deeper searches weigh more.
  int SearchHistory[14][64] = {};
  // Two quiet moves per remaining depth that caused a cutoff, the newest in row 0.
  int SearchKillers[2][64] = {};

  // clang-format off
  Bitboard& WPawn()   { return bitboards[Defs::WPawn]; }   Bitboard WPawn() const   { return bitboards[Defs::WPawn]; }
  Bitboard& BPawn()   { return bitboards[Defs::BPawn]; }   Bitboard BPawn() const   { return bitboards[Defs::BPawn]; }
  Bitboard& WKnight() { return bitboards[Defs::WKnight]; } Bitboard WKnight() const { return bitboards[Defs::WKnight]; }
  Bitboard& BKnight() { return bitboards[Defs::BKnight]; } Bitboard BKnight() const { return bitboards[Defs::BKnight]; }
  Bitboard& WBishop() { return bitboards[Defs::WBishop]; } Bitboard WBishop() const { return bitboards[Defs::WBishop]; }
  Bitboard& BBishop() { return bitboards[Defs::BBishop]; } Bitboard BBishop() const { return bitboards[Defs::BBishop]; }
  Bitboard& WRook()   { return bitboards[Defs::WRook]; }   Bitboard WRook() const   { return bitboards[Defs::WRook]; }
  Bitboard& BRook()   { return bitboards[Defs::BRook]; }   Bitboard BRook() const   { return bitboards[Defs::BRook]; }
  Bitboard& WQueen()  { return bitboards[Defs::WQueen]; }  Bitboard WQueen() const  { return bitboards[Defs::WQueen]; }
  Bitboard& BQueen()  { return bitboards[Defs::BQueen]; }  Bitboard BQueen() const  { return bitboards[Defs::BQueen]; }
  Bitboard& WKing()   { return bitboards[Defs::WKing]; }   Bitboard WKing() const   { return bitboards[Defs::WKing]; }
  Bitboard& BKing()   { return bitboards[Defs::BKing]; }   Bitboard BKing() const   { return bitboards[Defs::BKing]; }
  Bitboard WOcc() const { return occupancy[Defs::White]; }
  Bitboard BOcc() const { return occupancy[Defs::Black]; }
  // clang-format on

  int GetPieceAt(int index) const { return pieces[index & 63]; }
  void UpdateOccupancy();

  // --- attacks
  // True when a square of pos (one or several) is attacked by attackedBySide.
  [[gnu::always_inline]] bool IsAttacked(Bitboard pos, int attackedBySide) const;
  // The side to move's king square when the other side attacks it, else None.
  Squares IsInCheck() const;
  // After a move: true when the side that just moved left its king attacked.
  bool MoveWasIllegal() const {
    // SideToPlay has already passed to the opponent, so the king tested is that of the side not to
    // move. With no such king on the board the mask is empty and the answer is false.
    return SideToPlay == Defs::White ? IsAttacked(bitboards[Defs::BKing], Defs::White)
                                     : IsAttacked(bitboards[Defs::WKing], Defs::Black);
  }

  // --- make and undo
  // Plays a move the generators produced for this position.
  [[gnu::always_inline]] void MakeMove(int move);
  // Takes back the last made move; nothing when no move was made.
  [[gnu::always_inline]] void UndoMove();
  // Plays and takes back moves to test them, so it is not const, yet the position is unchanged on
  // return.
  bool MoveExists(int move);
  // True when the position stood three times before since the last capture or pawn
  // move; the search asks this at every node.
  bool IsRepetition() const {
    if (FiftyMove <= 1) return false;
    // An entry holds the key from before its move, so the current position is not counted itself;
    // three matches make this at least its fourth appearance.
    int equal = 0;
    for (int k = ply - 1; k >= ply - FiftyMove + 1 && k >= 0; --k) {
      if (History[k].pos == Position) ++equal;
    }
    return equal >= 3;
  }
  // Plays move only when it is legal here, and updates State.
  bool MakeMoveWithCheck(int move);

  // --- principal-variation table
  void InitPVTable(int TableSizeInMB);
  void ClearPVTable();
  void StorePVMove(int move);
  int ProbePVTable() const;
  // Reads the stored line into PvArray (at most depth moves); returns its length.
  int GetPVLine(int depth);

 private:
  std::size_t PvSlot() const;
  // Moves the rook's bits and mailbox entries only; the key and the score are left to the caller.
  void MoveRook(int from, int to, int code, int side);
  SMove CheckingMoves[Defs::MaxMoves];
};

// ---------------------------------------------------------------------------
// Hot paths, inline so the search and perft loops see through them.

inline bool Board::IsAttacked(Bitboard pos, int attackedBySide) const {
  // Pieces of both sides block sliding attacks, so the occupancy is taken whole.
  const Bitboard occ = occupancy[0] | occupancy[1];
  Bitboard pawnAttacks, bishops, rooks, knights, king;
  if (attackedBySide == Defs::White) {
    const Bitboard p = bitboards[Defs::WPawn];
    // White pawns move towards lower squares: one on 52 attacks 43 and 45. The masks drop captures
    // that wrap round the board edge: from 48, the shift by 9 gives 39 in the last column, which
    // is cleared, while 41 stays.
    pawnAttacks = ((p >> 9) & 0x7F7F7F7F7F7F7F7FULL) | ((p >> 7) & 0xFEFEFEFEFEFEFEFEULL);
    bishops = bitboards[Defs::WBishop] | bitboards[Defs::WQueen];
    rooks = bitboards[Defs::WRook] | bitboards[Defs::WQueen];
    knights = bitboards[Defs::WKnight];
    king = bitboards[Defs::WKing];
  } else {
    const Bitboard p = bitboards[Defs::BPawn];
    // The mirror image for Black: a pawn on 12 attacks 19 and 21, and from 15 the wrapped square
    // 24 is cleared.
    pawnAttacks = ((p << 9) & 0xFEFEFEFEFEFEFEFEULL) | ((p << 7) & 0x7F7F7F7F7F7F7F7FULL);
    bishops = bitboards[Defs::BBishop] | bitboards[Defs::BQueen];
    rooks = bitboards[Defs::BRook] | bitboards[Defs::BQueen];
    knights = bitboards[Defs::BKnight];
    king = bitboards[Defs::BKing];
  }
  // One test covers all the squares of pos, before the loop below uses them up.
  if (pawnAttacks & pos) return true;
  while (pos) {
    const int sq = Ops::PopFirstBit(pos);
    // Looks outwards from the square: a knight standing there would reach an enemy knight exactly
    // when that knight reaches the square. The same holds for kings and sliders, but not for
    // pawns, which capture in one direction only.
    if (MoveGen::KnightAttacksDatabase[sq] & knights) return true;
    if (MoveGen::KingAttacksDatabase[sq] & king) return true;
    if (bishops && (MoveGen::BishopAttack(sq, occ) & bishops)) return true;
    if (rooks && (MoveGen::RookAttack(sq, occ) & rooks)) return true;
  }
  return false;
}

inline void Board::MoveRook(int from, int to, int code, int side) {
  // XOR flips both bits, so the rook must be on from and to must be empty. Swapping the two
  // squares reverses the call, as UndoMove does.
  const Bitboard change = (Bitboard{1} << from) | (Bitboard{1} << to);
  bitboards[code] ^= change;
  occupancy[side] ^= change;
  pieces[from] = Defs::Empty;
  pieces[to] = code;
}

inline void Board::MakeMove(int move) {
  // Saved before anything changes. ply must be below HistorySize here, since the entry is written
  // directly.
  HMove& h = History[ply];
  h.move = move;
  h.ep = EnPassantSq;
  h.castle = CastlePermission;
  h.pos = Position;
  h.fiftyMove = FiftyMove;
  h.material = Material;

  // From the lowest bit up, a move packs from and to in 6 bits each, then piece, captured and flag
  // in 4 bits each. From 52 to 36 gives 52 + 36 * 64 = 2356 in the low 12 bits.
  const int from = move & 0x3F, to = (move >> 6) & 0x3F, piece = (move >> 12) & 0xF;
  const int captured = (move >> 16) & 0xF, flag = (move >> 20) & 0xF;
  const Bitboard fromBB = Bitboard{1} << from, toBB = Bitboard{1} << to;
  const int side = piece <= Defs::WKing ? Defs::White : Defs::Black;
  std::int64_t pos = Position;
  int castle = CastlePermission;
  const auto& pst = Evaluation::PieceSquare;
  // Both colours use the same sum, while the total is White's view (Quiescence negates it for
  // Black), so the table entries must carry the sign of their side.
  int material = Material + pst[piece][to] - pst[piece][from];

  // The right to capture en passant lasts one move; only a double pawn step below sets it again.
  EnPassantSq = None;
  FiftyMove += 1;

  // The moving piece.
  bitboards[piece] = (bitboards[piece] & ~fromBB) | toBB;
  occupancy[side] = (occupancy[side] & ~fromBB) | toBB;
  pos ^= Zobrist::Pieces[from][piece] ^ Zobrist::Pieces[to][piece];
  pieces[from] = Defs::Empty;
  // This overwrites a captured piece in the mailbox, so the capture step below has only bitboards,
  // key and score left to correct.
  pieces[to] = piece;

  switch (piece) {
    case Defs::WPawn:
      FiftyMove = 0;
      if (flag == Defs::EnPassantFlag) {
        // The captured pawn stands behind the target: after Black's 12 to 28, White takes from 27
        // to 20 and the pawn on 28 goes. Such a move must carry Empty as its captured piece, or
        // the capture step would also remove a pawn from the target square.
        const Bitboard taken = toBB << 8;
        bitboards[Defs::BPawn] &= ~taken;
        occupancy[Defs::Black] &= ~taken;
        pieces[to + 8] = Defs::Empty;
        pos ^= Zobrist::Pieces[to + 8][Defs::BPawn];
        material -= pst[Defs::BPawn][to + 8];
      } else if (from == to + 16) {
        // The square passed over: 52 to 36 leaves 44.
        EnPassantSq = to + 8;
      } else if (flag >= Defs::PromoKnight) {
        // The pawn has already been placed on the target, so it is exchanged there for the new
        // piece in every record. Flag 7 gives code 5, the queen.
        const int promoted = flag - 2;  // 4..7 -> knight..queen
        bitboards[Defs::WPawn] &= ~toBB;
        bitboards[promoted] |= toBB;
        pieces[to] = promoted;
        pos ^= Zobrist::Pieces[to][Defs::WPawn] ^ Zobrist::Pieces[to][promoted];
        material += pst[promoted][to] - pst[Defs::WPawn][to];
      }
      break;
    case Defs::BPawn:
      FiftyMove = 0;
      if (flag == Defs::EnPassantFlag) {
        const Bitboard taken = toBB >> 8;
        bitboards[Defs::WPawn] &= ~taken;
        occupancy[Defs::White] &= ~taken;
        pieces[to - 8] = Defs::Empty;
        pos ^= Zobrist::Pieces[to - 8][Defs::WPawn];
        material -= pst[Defs::WPawn][to - 8];
      } else if (to == from + 16) {
        EnPassantSq = to - 8;
      } else if (flag >= Defs::PromoKnight) {
        // Black codes lie six above White's, so flag 7 gives 11, the black queen.
        const int promoted = flag + 4;  // 4..7 -> 8..11
        bitboards[Defs::BPawn] &= ~toBB;
        bitboards[promoted] |= toBB;
        pieces[to] = promoted;
        pos ^= Zobrist::Pieces[to][Defs::BPawn] ^ Zobrist::Pieces[to][promoted];
        material += pst[promoted][to] - pst[Defs::BPawn][to];
      }
      break;
    case Defs::WRook:
      // A rook leaving its corner ends castling on that side, even if it comes back later.
      // Clearing a right that is already gone does nothing.
      if (from == H1) castle &= ~Defs::CastleRightsKWCa;
      else if (from == A1) castle &= ~Defs::CastleRightsQWCa;
      break;
    case Defs::BRook:
      if (from == H8) castle &= ~Defs::CastleRightsKBCa;
      else if (from == A8) castle &= ~Defs::CastleRightsQBCa;
      break;
    case Defs::WKing:
      // The king has been moved above like any other piece; only the rook is left to move, along
      // with its share of key and score.
      if (flag == Defs::CastleMove) {
        if (to == G1) {
          MoveRook(H1, F1, Defs::WRook, Defs::White);
          pos ^= Zobrist::Pieces[H1][Defs::WRook] ^ Zobrist::Pieces[F1][Defs::WRook];
          material += pst[Defs::WRook][F1] - pst[Defs::WRook][H1];
        } else if (to == C1) {
          MoveRook(A1, D1, Defs::WRook, Defs::White);
          pos ^= Zobrist::Pieces[A1][Defs::WRook] ^ Zobrist::Pieces[D1][Defs::WRook];
          material += pst[Defs::WRook][D1] - pst[Defs::WRook][A1];
        }
      }
      // Every king move gives up both rights, castling or not.
      castle &= ~(Defs::CastleRightsKWCa | Defs::CastleRightsQWCa);
      break;
    case Defs::BKing:
      if (flag == Defs::CastleMove) {
        if (to == G8) {
          MoveRook(H8, F8, Defs::BRook, Defs::Black);
          pos ^= Zobrist::Pieces[H8][Defs::BRook] ^ Zobrist::Pieces[F8][Defs::BRook];
          material += pst[Defs::BRook][F8] - pst[Defs::BRook][H8];
        } else if (to == C8) {
          MoveRook(A8, D8, Defs::BRook, Defs::Black);
          pos ^= Zobrist::Pieces[A8][Defs::BRook] ^ Zobrist::Pieces[D8][Defs::BRook];
          material += pst[Defs::BRook][D8] - pst[Defs::BRook][A8];
        }
      }
      castle &= ~(Defs::CastleRightsKBCa | Defs::CastleRightsQBCa);
      break;
    default:
      break;
  }

  if (captured != Defs::Empty) {
    FiftyMove = 0;
    // A captured king (only in positions that were illegal to begin with) keeps its bit.
    if (captured != Defs::WKing && captured != Defs::BKing) {
      bitboards[captured] &= ~toBB;
      occupancy[side ^ 1] &= ~toBB;
      pos ^= Zobrist::Pieces[to][captured];
      material -= pst[captured][to];
      // A rook taken on its corner ends that right too; otherwise castling could be offered
      // without a rook.
      if (captured == Defs::WRook) {
        if (to == H1) castle &= ~Defs::CastleRightsKWCa;
        else if (to == A1) castle &= ~Defs::CastleRightsQWCa;
      } else if (captured == Defs::BRook) {
        if (to == H8) castle &= ~Defs::CastleRightsKBCa;
        else if (to == A8) castle &= ~Defs::CastleRightsQBCa;
      }
    }
  }

  if (castle != CastlePermission) {
    // The table is indexed by the whole set of rights, so the old set's number goes out and the
    // new one's comes in.
    pos ^= Zobrist::CastleRights[CastlePermission] ^ Zobrist::CastleRights[castle];
    CastlePermission = castle;
  }
  // XORing both numbers swaps one for the other, whichever side was to move.
  pos ^= Zobrist::SideToPlay[0] ^ Zobrist::SideToPlay[1];
  SideToPlay = 1 - SideToPlay;
  Position = pos;
  Material = material;
  ++ply;
}

inline void Board::UndoMove() {
  if (ply == 0) return;
  --ply;
  const HMove& h = History[ply];
  const int move = h.move;
  const int from = move & 0x3F, to = (move >> 6) & 0x3F, piece = (move >> 12) & 0xF;
  const int captured = (move >> 16) & 0xF, flag = (move >> 20) & 0xF;
  const Bitboard fromBB = Bitboard{1} << from, toBB = Bitboard{1} << to;
  const int side = piece <= Defs::WKing ? Defs::White : Defs::Black;

  // After a promotion the target holds the new piece, not the pawn, so that code must be cleared
  // there while the pawn returns to from.
  int placed = piece;
  if (piece == Defs::WPawn && flag >= Defs::PromoKnight) placed = flag - 2;
  else if (piece == Defs::BPawn && flag >= Defs::PromoKnight) placed = flag + 4;

  bitboards[placed] &= ~toBB;
  bitboards[piece] |= fromBB;
  occupancy[side] = (occupancy[side] & ~toBB) | fromBB;
  pieces[from] = piece;
  pieces[to] = captured;  // a captured king never left its bitboard, only the mailbox

  if (captured != Defs::Empty && captured != Defs::WKing && captured != Defs::BKing) {
    bitboards[captured] |= toBB;
    occupancy[side ^ 1] |= toBB;
  }
  if (flag == Defs::EnPassantFlag) {
    if (piece == Defs::WPawn) {
      // The pawn goes back behind the target; the target itself was set to Empty above through
      // captured.
      bitboards[Defs::BPawn] |= toBB << 8;
      occupancy[Defs::Black] |= toBB << 8;
      pieces[to + 8] = Defs::BPawn;
    } else if (piece == Defs::BPawn) {
      bitboards[Defs::WPawn] |= toBB >> 8;
      occupancy[Defs::White] |= toBB >> 8;
      pieces[to - 8] = Defs::WPawn;
    }
  } else if (flag == Defs::CastleMove) {
    if (piece == Defs::WKing) {
      if (to == G1) MoveRook(F1, H1, Defs::WRook, Defs::White);
      else if (to == C1) MoveRook(D1, A1, Defs::WRook, Defs::White);
    } else if (piece == Defs::BKing) {
      if (to == G8) MoveRook(F8, H8, Defs::BRook, Defs::Black);
      else if (to == C8) MoveRook(D8, A8, Defs::BRook, Defs::Black);
    }
  }

  // Copied back rather than recomputed: the move alone does not tell which rights, en-passant
  // square or move count came before it.
  CastlePermission = h.castle;
  EnPassantSq = h.ep;
  Position = h.pos;
  FiftyMove = h.fiftyMove;
  Material = h.material;
  SideToPlay = 1 - SideToPlay;
}

}  // namespace engine
