/*
 * Lists the moves of the side to move, each with a score for ordering, in an array the caller
 * owns. The public methods choose the template for the colour; Generate lists quiet moves and
 * captures, GenerateCaptures only captures and promotions, both through a MoveWriter that counts
 * the entries. Apart from castling, no move is tested for leaving its own king attacked, so that
 * remains for the caller. The board is only read, but its piece array, piece bitboards and
 * occupancy must agree.
 */
#include "engine/MoveGen.h"

#include "engine/Board.h"
#include "engine/Move.h"
#include "engine/MvvLva.h"

namespace engine {

namespace {

// These masks drop shifts that wrap round the board edge: b >> 9 takes a white pawn on a5 (24) to
// h7 (15), which kNotFileH removes.
constexpr Bitboard kNotFileA = 0xFEFEFEFEFEFEFEFEULL;
constexpr Bitboard kNotFileH = 0x7F7F7F7F7F7F7F7FULL;
// Score bands: captures build on 1000000, the two killers and castling have fixed scores below
// that. Other quiet moves carry their raw history value, which must stay below 800000 to rank
// behind the killers.
constexpr int kCaptureBase = 1000000;
constexpr int kKiller0 = 900000;
constexpr int kKiller1 = 800000;
constexpr int kCastleScore = 1000;
// The four promotions of one pawn move share a score, so only their order in the list tells them
// apart; the two arrays differ in their last two entries.
constexpr int kQuietPromoFlags[4] = {Defs::PromoQueen, Defs::PromoRook, Defs::PromoKnight, Defs::PromoBishop};
constexpr int kCapturePromoFlags[4] = {Defs::PromoQueen, Defs::PromoRook, Defs::PromoBishop, Defs::PromoKnight};

constexpr Bitboard Bit(int sq) { return Bitboard{1} << sq; }

// Colour-dependent constants of the generators.
template <int Side>
struct Colour {
  static constexpr bool W = Side == Defs::White;
  static constexpr int Pawn = W ? Defs::WPawn : Defs::BPawn;
  static constexpr int Knight = W ? Defs::WKnight : Defs::BKnight;
  static constexpr int Bishop = W ? Defs::WBishop : Defs::BBishop;
  static constexpr int Rook = W ? Defs::WRook : Defs::BRook;
  static constexpr int Queen = W ? Defs::WQueen : Defs::BQueen;
  static constexpr int King = W ? Defs::WKing : Defs::BKing;
  static constexpr int EnemyKing = W ? Defs::BKing : Defs::WKing;
  // White pawns start on bits 48-55 and promote on 0-7; black pawns start on 8-15 and promote on
  // 56-63.
  static constexpr Bitboard DoublePushRank = W ? 0x00FF000000000000ULL : 0x000000000000FF00ULL;
  static constexpr Bitboard PromotionRank = W ? 0x00000000000000FFULL : 0xFF00000000000000ULL;

  // Square numbers fall towards rank 8, so white shifts right: e2 (52) goes to e3 (44).
  static constexpr Bitboard Forward(Bitboard b) { return W ? b >> 8 : b << 8; }
  static constexpr Bitboard Attacks(Bitboard b) {
    return W ? ((b >> 9) & kNotFileH) | ((b >> 7) & kNotFileA) : ((b << 7) & kNotFileH) | ((b << 9) & kNotFileA);
  }
};

// Writes scored moves into a move list.
class MoveWriter {
 public:
  // The mask keeps the killer slot within 0 to 63, so a depth of 64 shares slot 0.
  MoveWriter(const Board& board, SMove* out, int depth)
      : board_(board),
        out_(out),
        killer0_(board.SearchKillers[0][depth & 63]),
        killer1_(board.SearchKillers[1][depth & 63]) {}

  int Count() const { return n_; }

  // A list holds Defs::MaxMoves entries; no legal position comes near that, and the
  // surplus of a made-up one is dropped rather than written past the list.
  void Add(int move, int score) {
    if (n_ < Defs::MaxMoves) out_[n_++] = SMove{move, score};
  }

  int QuietScore(int move, int piece, int to) const {
    // The whole move integer is compared, so a killer matches only with the same piece, squares,
    // captured code and flag.
    if (move == killer0_) return kKiller0;
    if (move == killer1_) return kKiller1;
    return board_.SearchHistory[piece][to];
  }

  // A move onto a square that may hold an enemy piece, scored as capture or quiet move.
  void AddNormal(int from, int to, int piece) {
    const int captured = board_.pieces[to];
    const int move = Move::CreateMove(from, to, piece, captured, 0);
    // Captured code 0 is an empty square, which selects the quiet score.
    Add(move, captured ? kCaptureBase + MvvLva::Table[captured][piece] : QuietScore(move, piece, to));
  }

  // For targets known to hold an enemy piece; unlike AddNormal it has no quiet branch.
  void AddCapture(int from, int to, int piece) {
    const int captured = board_.pieces[to];
    Add(Move::CreateMove(from, to, piece, captured, 0), kCaptureBase + MvvLva::Table[captured][piece]);
  }

  void AddTargets(int from, int piece, Bitboard targets) {
    while (targets) AddNormal(from, Ops::PopFirstBit(targets), piece);
  }

  void AddCaptureTargets(int from, int piece, Bitboard targets) {
    while (targets) AddCapture(from, Ops::PopFirstBit(targets), piece);
  }

 private:
  const Board& board_;
  SMove* out_;
  int n_ = 0;
  const int killer0_;
  const int killer1_;
};

// Castling needs the right, empty squares between king and rook, and no attack on the squares the
// king leaves, crosses or reaches. King and rook are not looked up here, so a permission bit must
// be cleared once either has left home.
template <int Side>
void AddCastling(MoveWriter& w, const Board& b, Bitboard all) {
  constexpr int Enemy = 1 - Side;
  if constexpr (Side == Defs::White) {
    if ((b.CastlePermission & Defs::CastleRightsKWCa) && !(all & (Bit(F1) | Bit(G1))) &&
        !b.IsAttacked(Bit(E1) | Bit(F1) | Bit(G1), Enemy)) {
      w.Add(Move::WhiteKingSide, kCastleScore);
    }
    // b1 must be empty for the rook to pass but may be attacked, as the king only touches e1, d1
    // and c1.
    if (!(all & (Bit(B1) | Bit(C1) | Bit(D1))) && (b.CastlePermission & Defs::CastleRightsQWCa) &&
        !b.IsAttacked(Bit(C1) | Bit(D1) | Bit(E1), Enemy)) {
      w.Add(Move::WhiteQueenSide, kCastleScore);
    }
  } else {
    if ((b.CastlePermission & Defs::CastleRightsKBCa) && !(all & (Bit(F8) | Bit(G8))) &&
        !b.IsAttacked(Bit(E8) | Bit(F8) | Bit(G8), Enemy)) {
      w.Add(Move::BlackKingSide, kCastleScore);
    }
    if (!(all & (Bit(B8) | Bit(C8) | Bit(D8))) && (b.CastlePermission & Defs::CastleRightsQBCa) &&
        !b.IsAttacked(Bit(C8) | Bit(D8) | Bit(E8), Enemy)) {
      w.Add(Move::BlackQueenSide, kCastleScore);
    }
  }
}

// A pawn's captures onto `targets`, lowest square first; onto the last rank each one
// becomes four promotions. Both generators list and score them alike.
template <int Side>
void AddPawnCaptures(MoveWriter& w, const Board& b, int from, Bitboard targets) {
  using C = Colour<Side>;
  while (targets) {
    const int to = Ops::PopFirstBit(targets);
    const int captured = b.pieces[to];
    const int score = kCaptureBase + MvvLva::Table[captured][C::Pawn];
    if (Bit(to) & C::PromotionRank) {
      for (const int flag : kCapturePromoFlags) w.Add(Move::CreateMove(from, to, C::Pawn, captured, flag), score);
    } else {
      w.Add(Move::CreateMove(from, to, C::Pawn, captured, 0), score);
    }
  }
}

// Each loop consumes a local copy of a piece bitboard, so the board stays unchanged. The list runs
// castling, knights, bishops, rooks, queens, pawns, king, and moves of equal score stand in that
// order.
template <int Side>
int Generate(const Board& b, SMove* moves, int depth) {
  using C = Colour<Side>;
  MoveWriter w(b, moves, depth);
  const Bitboard own = b.occupancy[Side], all = own | b.occupancy[1 - Side], empty = ~all;
  // No move takes a king. One could only be on offer in a position that was illegal to
  // begin with, and taking it would leave the king's bit under the capturer, a board
  // that later moves and their undo could no longer keep straight.
  const Bitboard enemy = b.occupancy[1 - Side] & ~b.bitboards[C::EnemyKing];
  // Piece targets may be empty squares too, while enemy, used for the pawn captures, holds
  // occupied ones only.
  const Bitboard notOwn = ~own & ~b.bitboards[C::EnemyKing];

  AddCastling<Side>(w, b, all);

  for (Bitboard p = b.bitboards[C::Knight]; p;) {
    const int from = Ops::PopFirstBit(p);
    w.AddTargets(from, C::Knight, MoveGen::KnightAttacksDatabase[from] & notOwn);
  }
  // Sliding attacks are looked up with the pieces of both colours, since either stops a ray.
  for (Bitboard p = b.bitboards[C::Bishop]; p;) {
    const int from = Ops::PopFirstBit(p);
    w.AddTargets(from, C::Bishop, MoveGen::BishopAttack(from, all) & notOwn);
  }
  for (Bitboard p = b.bitboards[C::Rook]; p;) {
    const int from = Ops::PopFirstBit(p);
    w.AddTargets(from, C::Rook, MoveGen::RookAttack(from, all) & notOwn);
  }
  for (Bitboard p = b.bitboards[C::Queen]; p;) {
    const int from = Ops::PopFirstBit(p);
    w.AddTargets(from, C::Queen, MoveGen::QueenAttack(from, all) & notOwn);
  }

  // Each pawn completely before the next: push, double push, en passant, captures.
  const Bitboard epBB = b.EnPassantSq != None ? Bit(b.EnPassantSq) : 0;
  for (Bitboard p = b.bitboards[C::Pawn]; p;) {
    const int from = Ops::PopFirstBit(p);
    const Bitboard fromBB = Bit(from);
    const Bitboard push = C::Forward(fromBB) & empty;
    if (push) {
      const int to = Ops::FirstBit(push);
      if (push & C::PromotionRank) {
        // Quiet promotions start level with the captures and so rank ahead of the killers.
        for (const int flag : kQuietPromoFlags) w.Add(Move::CreateMove(from, to, C::Pawn, 0, flag), kCaptureBase);
      } else {
        const int move = Move::CreateMove(from, to, C::Pawn, 0, 0);
        w.Add(move, w.QuietScore(move, C::Pawn, to));
        // push is already limited to empty squares, so both steps are tested: e2 (52) needs 44 and
        // 36 free. The double push takes its history value without a killer check.
        const Bitboard twice = C::Forward(push) & empty;
        if ((fromBB & C::DoublePushRank) && twice) {
          const int to2 = Ops::FirstBit(twice);
          w.Add(Move::CreateMove(from, to2, C::Pawn, 0, 0), b.SearchHistory[C::Pawn][to2]);
        }
      }
    }
    const Bitboard attacks = C::Attacks(fromBB);
    if (attacks & epBB) {
      // The captured pawn does not stand on the target square, so the captured code stays 0 and
      // the flag marks the capture.
      w.Add(Move::CreateMove(from, b.EnPassantSq, C::Pawn, 0, Defs::EnPassantFlag),
            kCaptureBase + MvvLva::Table[0][C::Pawn]);
    }
    AddPawnCaptures<Side>(w, b, from, attacks & enemy);
  }

  for (Bitboard p = b.bitboards[C::King]; p;) {
    const int from = Ops::PopFirstBit(p);
    w.AddTargets(from, C::King, MoveGen::KingAttacksDatabase[from] & notOwn);
  }
  return w.Count();
}

// Follows the same target rules as Generate, but leaves out castling and every quiet move that is
// not a promotion. The list order differs too: rooks come first.
template <int Side>
int GenerateCaptures(const Board& b, SMove* moves) {
  using C = Colour<Side>;
  // Depth 0 only picks killer slots, which go unused here because no quiet score is asked for.
  MoveWriter w(b, moves, 0);
  const Bitboard all = b.occupancy[0] | b.occupancy[1], empty = ~all;
  const Bitboard victims = b.occupancy[1 - Side] & ~b.bitboards[C::EnemyKing];  // never the king

  for (Bitboard p = b.bitboards[C::Rook]; p;) {
    const int from = Ops::PopFirstBit(p);
    w.AddCaptureTargets(from, C::Rook, MoveGen::RookAttack(from, all) & victims);
  }
  for (Bitboard p = b.bitboards[C::Knight]; p;) {
    const int from = Ops::PopFirstBit(p);
    w.AddCaptureTargets(from, C::Knight, MoveGen::KnightAttacksDatabase[from] & victims);
  }
  for (Bitboard p = b.bitboards[C::Bishop]; p;) {
    const int from = Ops::PopFirstBit(p);
    w.AddCaptureTargets(from, C::Bishop, MoveGen::BishopAttack(from, all) & victims);
  }
  for (Bitboard p = b.bitboards[C::Queen]; p;) {
    const int from = Ops::PopFirstBit(p);
    w.AddCaptureTargets(from, C::Queen, MoveGen::QueenAttack(from, all) & victims);
  }

  // None is 64, and shifting a 64-bit value that far is undefined; the 0 used instead meets no
  // pawn attack.
  const Bitboard epBB = b.EnPassantSq != None ? Bit(b.EnPassantSq) : 0;
  for (Bitboard p = b.bitboards[C::Pawn]; p;) {
    const int from = Ops::PopFirstBit(p);
    const Bitboard fromBB = Bit(from);
    // A push counts here only when it promotes, and it scores 0 rather than the kCaptureBase it
    // gets in Generate.
    const Bitboard push = C::Forward(fromBB) & empty & C::PromotionRank;
    if (push) {
      const int to = Ops::FirstBit(push);
      for (const int flag : kQuietPromoFlags) w.Add(Move::CreateMove(from, to, C::Pawn, 0, flag), 0);
    }
    const Bitboard attacks = C::Attacks(fromBB);
    if (attacks & epBB) {
      w.Add(Move::CreateMove(from, b.EnPassantSq, C::Pawn, 0, Defs::EnPassantFlag), MvvLva::Table[1][C::Pawn]);
    }
    AddPawnCaptures<Side>(w, b, from, attacks & victims);
  }

  for (Bitboard p = b.bitboards[C::King]; p;) {
    const int from = Ops::PopFirstBit(p);
    w.AddCaptureTargets(from, C::King, MoveGen::KingAttacksDatabase[from] & victims);
  }
  return w.Count();
}

}  // namespace

// The list begins at moves + StartAt, and the result counts only the new entries. Room for
// MaxMoves entries from there is enough, as the writer drops the surplus.
int MoveGen::GenerateMoves(const Board& board, SMove* moves, int StartAt, int depth) {
  return board.SideToPlay == Defs::White ? Generate<Defs::White>(board, moves + StartAt, depth)
                                         : Generate<Defs::Black>(board, moves + StartAt, depth);
}

// StartAt works as in GenerateMoves. A result of 0 means nothing to capture and no pawn to
// promote; quiet moves may still exist.
int MoveGen::GenerateCapturingMoves(const Board& board, SMove* moves, int StartAt) {
  return board.SideToPlay == Defs::White ? GenerateCaptures<Defs::White>(board, moves + StartAt)
                                         : GenerateCaptures<Defs::Black>(board, moves + StartAt);
}

}  // namespace engine
