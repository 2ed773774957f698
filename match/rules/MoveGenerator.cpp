/*
 * Works out one side's legal moves from the geometry around its king, without playing any move on
 * the board. Run finds the single king, collects checks, pins and en passant obstacles along the
 * knight squares and rays around it, marks the squares the king may not enter, and then visits the
 * side's pieces. The piece generators read these shared collections, so the collecting steps must
 * be finished before the first piece is handled. Offer sorts a candidate of a piece other than the
 * king into the available or the threatened list, while GenerateKing consults the marked squares
 * directly.
 */
#include "match/rules/MoveGenerator.h"

#include <array>
#include <cstdint>

namespace match {
namespace {

struct Dir {
  int dx;
  int dy;
};

// Direction order; straight rays have dx == 0 or dy == 0.
constexpr std::array<Dir, 8> kDirs{{{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};
// The order of entries in these tables becomes the order of a piece's moves. A request names a
// move by its index, so reordering them changes what an index means.
constexpr std::array<Dir, 8> kKnight{{{-2, -1}, {-2, 1}, {-1, -2}, {-1, 2}, {1, -2}, {1, 2}, {2, -1}, {2, 1}}};
constexpr std::array<Dir, 4> kBishopDirs{{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};
constexpr std::array<Dir, 4> kRookDirs{{{-1, 0}, {0, -1}, {0, 1}, {1, 0}}};

constexpr bool IsDiagonal(Dir d) { return d.dx != 0 && d.dy != 0; }

// Insertion-ordered list of distinct squares with a fixed capacity. No square can be
// reached by more than one piece per direction plus the eight knight squares, so 16
// holds every list the generator builds; anything beyond is dropped, never overrun.
template <int N>
class SquareList {
 public:
  void Push(RuleSquare s) {
    if (size_ < N) items_[size_++] = s;
  }
  void AppendUnique(RuleSquare s) {
    if (!Contains(s)) Push(s);
  }
  bool Contains(RuleSquare s) const {
    for (int i = 0; i < size_; ++i)
      if (items_[i] == s) return true;
    return false;
  }
  bool Empty() const { return size_ == 0; }
  const RuleSquare* begin() const { return items_.data(); }
  const RuleSquare* end() const { return items_.data() + size_; }

 private:
  std::array<RuleSquare, N> items_{};
  int size_ = 0;
};

using Line = SquareList<8>;
using Threats = SquareList<16>;

// A set of board squares in 64 bits, one per RuleSquare::Index; e1 is {4, 0} and takes bit 32.
class SquareSet {
 public:
  // The board test must precede the shift: the off-board square {0, 8} has index 8, the same as
  // b1, and an index outside 0 to 63 would make the shift undefined.
  void Add(RuleSquare s) {
    if (s.OnBoard()) bits_ |= Bit(s);
  }
  bool Has(RuleSquare s) const { return s.OnBoard() && (bits_ & Bit(s)) != 0; }

 private:
  static std::uint64_t Bit(RuleSquare s) { return std::uint64_t{1} << s.Index(); }
  std::uint64_t bits_ = 0;
};

// A checking piece with the squares on which another piece can answer it. A rook on e8 against a
// king on e1 gives e2 to e7, then e8.
struct Attacker {
  RuleSquare square;
  Line line;  // empty squares from the king outwards, then the attacker's own square
};

// The working collections of one call.
class Generation {
 public:
  // Keeps references to the board and the last move, so both must outlive Run. Run adds to the
  // collections and moves the lists out, so an instance serves one run.
  Generation(const RuleBoard& board, bool white, const std::optional<LastMove>& last)
      : board_(board), white_(white), last_(last) {}

  RuleMoveLists Run();

 private:
  // Off-board squares read as empty, so Own and Enemy are both false there and callers may ask
  // before testing OnBoard.
  bool Own(RuleSquare s) const {
    const Cell& c = board_.At(s);
    return !c.Empty() && c.white == white_;
  }
  bool Enemy(RuleSquare s) const {
    const Cell& c = board_.At(s);
    return !c.Empty() && c.white != white_;
  }

  // Whether an enemy piece of `kind`, met at step k of ray `d` from a square, attacks it.
  bool Attacks(PieceKind kind, int k, Dir d) const {
    switch (kind) {
      // The ray starts at the attacked square, so an enemy pawn attacks from the side towards
      // which this side's pawns advance: for white, one rank up.
      case PieceKind::Pawn: return k == 1 && IsDiagonal(d) && d.dy == MoveGenerator::PawnDirectionY(white_);
      case PieceKind::Bishop: return IsDiagonal(d);
      case PieceKind::Rook: return !IsDiagonal(d);
      case PieceKind::Queen: return true;
      case PieceKind::King: return k == 1;
      // Knights are looked up by their own offsets; on a ray they merely block, as Other does.
      default: return false;
    }
  }

  void FindKnightChecks();
  void WalkKingRay(Dir d);
  void FindDiagonalEnPassantShield(Dir d);
  void ThreatsOnKingDestinations();
  void ThreatsOnSquare(RuleSquare s);
  void GeneratePiece(RuleSquare from, const Cell& cell);
  void GeneratePawn(RuleSquare from);
  void GenerateSlider(RuleSquare from, const Dir* dirs, int count, bool threatenedInDoubleCheck);
  void GenerateKnight(RuleSquare from);
  void GenerateKing(RuleSquare from);

  // The common test of a non-king candidate; appends it to one of the two lists.
  void Offer(RuleSquare from, RuleSquare to, RuleMoveType type, bool captures, RuleSquare captured,
             bool takesChecker = false);
  void AddThreatened(RuleSquare from, RuleSquare to, RuleSquare piece);
  void AddThreatenedByKingThreats(RuleSquare from, RuleSquare to);

  // The squares a pinned piece may still reach, or null when it is not pinned. The square must be
  // on the board, since the index is not tested.
  const Line* BlockLine(RuleSquare s) const { return pinned_[s.Index()] ? &pinLines_[s.Index()] : nullptr; }
  bool DoubleCheck() const { return checkers_ >= 2; }

  const RuleBoard& board_;
  const bool white_;
  const std::optional<LastMove>& last_;

  RuleSquare king_;
  std::array<Attacker, 16> attackers_{};
  int checkers_ = 0;
  SquareSet threatened_;
  std::array<Threats, 64> threatening_{};
  std::array<Line, 64> pinLines_{};
  std::array<bool, 64> pinned_{};
  // Own pawns whose en passant capture would empty two squares of the king's rank at once; their
  // other moves are not restricted by this set.
  SquareSet enPassantPinned_;
  SquareSet enPassantShields_;  // enemy pawns whose capture en passant uncovers a diagonal onto the king
  bool canCastle_ = false;

  RuleMoveLists out_;
};

RuleMoveLists Generation::Run() {
  int kings = 0;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      const Cell& c = board_.At({x, y});
      if (c.kind == PieceKind::King && c.white == white_) {
        ++kings;
        king_ = {x, y};
      }
    }
  // Without exactly one king there is no square to measure from, so both lists stay empty and
  // singleKing tells the caller why.
  if (kings != 1) {
    out_.singleKing = false;
    return std::move(out_);
  }

  // Checks come first: castling depends on the number of checkers, and ThreatsOnKingDestinations
  // skips squares that the rays have already marked.
  FindKnightChecks();
  for (Dir d : kDirs) {
    WalkKingRay(d);
    if (IsDiagonal(d)) FindDiagonalEnPassantShield(d);
  }

  const Cell& kingCell = board_.At(king_);
  // The starting square alone is not enough, because a king that has moved away and returned
  // stands there too.
  canCastle_ = checkers_ == 0 && king_ == MoveGenerator::KingStartingPos(white_) && kingCell.unmoved;
  ThreatsOnKingDestinations();

  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      const Cell& c = board_.At({x, y});
      if (!c.Empty() && c.white == white_) GeneratePiece({x, y}, c);
    }
  out_.checkers = checkers_;
  return std::move(out_);
}

void Generation::FindKnightChecks() {
  for (Dir d : kKnight) {
    const RuleSquare s = king_.Offset(d.dx, d.dy);
    if (!s.OnBoard() || !Enemy(s) || board_.At(s).kind != PieceKind::Knight) continue;
    if (checkers_ < static_cast<int>(attackers_.size())) {
      // A knight's check cannot be blocked, so the line holds only the knight's own square and
      // Offer accepts nothing but its capture.
      attackers_[checkers_] = Attacker{s, {}};
      attackers_[checkers_].line.Push(s);
      ++checkers_;
    }
    threatening_[king_.Index()].AppendUnique(s);
  }
}

// An enemy pawn on the en passant rank that alone stands between the king and an
// enemy bishop or queen on a diagonal: taking it en passant would uncover the king
// (the capturing pawn lands beside that diagonal, never on it).
void Generation::FindDiagonalEnPassantShield(Dir d) {
  std::optional<RuleSquare> pawn;
  for (int k = 1; k <= 7; ++k) {
    const RuleSquare s = king_.Offset(d.dx, d.dy, k);
    if (!s.OnBoard()) return;
    const Cell& c = board_.At(s);
    if (c.Empty()) continue;
    if (!pawn) {
      if (c.white == white_ || c.kind != PieceKind::Pawn || s.y != MoveGenerator::EnPassantY(white_)) return;
      pawn = s;
      continue;
    }
    // Example: white king b2, black pawn e5, black bishop g7. The walk stores e5, meets the bishop
    // and marks e5 as a shield, because d5 taking en passant lands on e6 and opens the diagonal.
    if (c.white != white_ && (c.kind == PieceKind::Bishop || c.kind == PieceKind::Queen)) enPassantShields_.Add(*pawn);
    return;
  }
}

// One ray out of the king: checks, pins, and the en passant pin along the king's rank,
// where an own pawn and the enemy pawn it would capture stand side by side between the
// king and a rook or queen.
void Generation::WalkKingRay(Dir d) {
  Line line;
  std::optional<RuleSquare> own;
  // Example of the rank case: white king a5, own pawn c5, enemy pawn d5, enemy rook h5. The walk
  // stores c5 in own, skips d5 and, on meeting the rook, adds c5 to enPassantPinned_.
  bool skippedEnemyPawn = false;
  bool epRow = d.dy == 0 && king_.y == MoveGenerator::EnPassantY(white_);
  std::optional<RuleSquare> direct;
  PieceKind directKind = PieceKind::None;

  for (int k = 1; k <= 7; ++k) {
    const RuleSquare s = king_.Offset(d.dx, d.dy, k);
    if (!s.OnBoard()) break;
    const Cell& c = board_.At(s);
    if (c.Empty()) {
      line.Push(s);
      if (epRow) {
        // The two pawns must be neighbours. A gap after the enemy pawn ends the walk, while a gap
        // after the own pawn turns the search back into one for an ordinary pin.
        if (skippedEnemyPawn && !own) break;
        epRow = skippedEnemyPawn || !own;
      }
      continue;
    }
    if (c.white == white_) {
      if (own) break;
      if (epRow && c.kind == PieceKind::Pawn) {
        own = s;
      } else if (epRow) {
        // This own piece would still shield the king after the enemy pawn had gone, so there is no
        // pin to record.
        if (skippedEnemyPawn) break;
        own = s;
        epRow = false;
      } else {
        own = s;
      }
      continue;
    }
    if (Attacks(c.kind, k, d)) {
      // Once an enemy pawn has been skipped, the attacker gives neither check nor an ordinary pin,
      // because that pawn still stands in between.
      if (skippedEnemyPawn) {
        if (own) enPassantPinned_.Add(*own);
      } else if (own) {
        // The line also holds the empty squares on the king's side of the pinned piece, so a
        // pinned rook may move both ways along it or take the pinner.
        line.Push(s);
        pinned_[own->Index()] = true;
        pinLines_[own->Index()] = line;
        threatening_[own->Index()].AppendUnique(s);
      } else {
        // Marking happens before the checker's square joins the line. The king may take the
        // checker unless another piece defends it, which ThreatsOnSquare finds out.
        for (RuleSquare q : line) threatened_.Add(q);
        line.Push(s);
        if (checkers_ < static_cast<int>(attackers_.size())) attackers_[checkers_++] = Attacker{s, line};
        for (RuleSquare q : line) threatening_[q.Index()].AppendUnique(s);
        threatening_[king_.Index()].AppendUnique(s);
        direct = s;
        directKind = c.kind;
      }
    }
    if (epRow && !skippedEnemyPawn && c.kind == PieceKind::Pawn) {
      skippedEnemyPawn = true;
      continue;
    }
    break;
  }

  // The king cannot retreat along the checking line: its own square stops shielding it.
  if (direct && IsSlider(directKind)) {
    const RuleSquare behind = king_.Offset(-d.dx, -d.dy);
    if (behind.OnBoard() && !Own(behind)) {
      threatened_.Add(behind);
      threatening_[behind.Index()].AppendUnique(*direct);
    }
  }
}

void Generation::ThreatsOnKingDestinations() {
  // Castling carries the king two files, so while it is still possible the landing squares must be
  // examined too.
  const int reach = canCastle_ ? 2 : 1;
  for (int dx = -reach; dx <= reach; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      if (dx == 0 && dy == 0) continue;
      if ((dx == 2 || dx == -2) && dy != 0) continue;
      const RuleSquare s = king_.Offset(dx, dy);
      if (!s.OnBoard() || threatened_.Has(s) || Own(s)) continue;
      ThreatsOnSquare(s);
    }
  }
}

void Generation::ThreatsOnSquare(RuleSquare s) {
  for (Dir d : kKnight) {
    const RuleSquare q = s.Offset(d.dx, d.dy);
    if (q.OnBoard() && Enemy(q) && board_.At(q).kind == PieceKind::Knight) {
      threatened_.Add(s);
      threatening_[s.Index()].AppendUnique(q);
      // One knight is enough to forbid the square; the rays are not walked for it, so this visit
      // names no further attacker.
      return;
    }
  }
  const bool empty = board_.At(s).Empty();
  for (Dir d : kDirs) {
    Line passed;
    std::optional<RuleSquare> attacker;
    PieceKind attackerKind = PieceKind::None;
    for (int k = 1; k <= 7; ++k) {
      const RuleSquare q = s.Offset(d.dx, d.dy, k);
      if (!q.OnBoard()) break;
      const Cell& c = board_.At(q);
      if (c.Empty()) {
        passed.Push(q);
        continue;
      }
      if (c.white != white_) {
        if (Attacks(c.kind, k, d)) {
          threatened_.Add(s);
          // The empty squares between the attacker and s lie under the same attack, so they are
          // marked along the way.
          for (RuleSquare p : passed) {
            threatened_.Add(p);
            threatening_[p.Index()].AppendUnique(q);
          }
          threatening_[s.Index()].AppendUnique(q);
          attacker = q;
          attackerKind = c.kind;
        }
        break;
      }
      // The king leaves its square, so it does not shield the square it steps to.
      if (c.kind != PieceKind::King) break;
    }
    // A slider's attack runs on beyond an empty square but stops at an occupied one; a pawn or
    // king does not reach past s.
    if (!empty || !attacker || !IsSlider(attackerKind)) continue;
    for (int k = 1; k <= 7; ++k) {
      const RuleSquare p = s.Offset(-d.dx, -d.dy, k);
      if (!p.OnBoard()) continue;
      const Cell& c = board_.At(p);
      // An own piece ends the line unmarked, whereas an enemy piece is marked before the line
      // ends, because the slider defends it against the king.
      if (!c.Empty() && c.white == white_ && c.kind != PieceKind::King) break;
      threatened_.Add(p);
      threatening_[p.Index()].AppendUnique(*attacker);
      if (!c.Empty() && c.white != white_) break;
    }
  }
}

void Generation::GeneratePiece(RuleSquare from, const Cell& cell) {
  switch (cell.kind) {
    case PieceKind::Pawn: GeneratePawn(from); break;
    case PieceKind::Knight: GenerateKnight(from); break;
    case PieceKind::Bishop: GenerateSlider(from, kBishopDirs.data(), 4, true); break;
    case PieceKind::Rook:
      // In double check only the king can have available moves. Rooks and queens then list
      // nothing, while pawns, knights and bishops still report theirs as threatened.
      if (!DoubleCheck()) GenerateSlider(from, kRookDirs.data(), 4, false);
      break;
    case PieceKind::Queen:
      if (!DoubleCheck()) GenerateSlider(from, kDirs.data(), 8, false);
      break;
    case PieceKind::King: GenerateKing(from); break;
    default: break;
  }
}

void Generation::GeneratePawn(RuleSquare from) {
  const int f = MoveGenerator::PawnDirectionY(white_);
  const int promotionY = MoveGenerator::PromotionY(white_);
  const int steps = from.y == MoveGenerator::PawnStartingY(white_) ? 2 : 1;
  for (int k = 1; k <= steps; ++k) {
    const RuleSquare to = from.Offset(0, f, k);
    // A blocked first step ends the loop, so a pawn cannot jump over a piece to its double-step
    // square.
    if (!to.OnBoard() || !board_.At(to).Empty()) break;
    if (DoubleCheck()) {
      AddThreatenedByKingThreats(from, to);
      continue;
    }
    Offer(from, to, to.y == promotionY ? RuleMoveType::Promotion : RuleMoveType::Normal, false, {});
  }

  for (int dx : {-1, 1}) {
    const RuleSquare to = from.Offset(dx, f);
    if (Enemy(to)) {
      if (DoubleCheck())
        AddThreatenedByKingThreats(from, to);
      else
        Offer(from, to, to.y == promotionY ? RuleMoveType::Promotion : RuleMoveType::Normal, true, to);
      continue;
    }
    if (Own(to) || DoubleCheck() || !to.OnBoard()) continue;
    if (from.y != MoveGenerator::EnPassantY(white_) || enPassantPinned_.Has(from)) continue;
    const RuleSquare beside = from.Offset(dx, 0);
    if (!Enemy(beside) || board_.At(beside).kind != PieceKind::Pawn || enPassantShields_.Has(beside)) continue;
    // Only a double step just played counts. For a white pawn on d5, black's e7 to e5 has from.y 6
    // and ends on beside, so the capture lands on e6.
    if (!last_ || !(last_->to == beside) || last_->from.y != MoveGenerator::PawnStartingY(!white_)) continue;
    // The pawn that has just double-stepped may itself be the one checker: taking it
    // answers the check although the landing square is not on the check line.
    const bool takesChecker = checkers_ == 1 && attackers_[0].square == beside;
    Offer(from, to, RuleMoveType::EnPassant, true, beside, takesChecker);
  }
}

void Generation::GenerateKnight(RuleSquare from) {
  // A knight's move always leaves the line of a pin, so a pinned knight has no available move.
  const bool forbidden = DoubleCheck() || pinned_[from.Index()];
  for (Dir d : kKnight) {
    const RuleSquare to = from.Offset(d.dx, d.dy);
    if (!to.OnBoard() || Own(to)) continue;
    if (forbidden)
      AddThreatened(from, to, from);
    else
      Offer(from, to, RuleMoveType::Normal, Enemy(to), to);
  }
}

void Generation::GenerateSlider(RuleSquare from, const Dir* dirs, int count, bool threatenedInDoubleCheck) {
  for (int i = 0; i < count; ++i) {
    const Dir d = dirs[i];
    for (int k = 1; k <= 7; ++k) {
      const RuleSquare to = from.Offset(d.dx, d.dy, k);
      if (!to.OnBoard() || Own(to)) break;
      const bool enemy = Enemy(to);
      if (DoubleCheck()) {
        if (threatenedInDoubleCheck) AddThreatenedByKingThreats(from, to);
      } else {
        // The ray goes on after a refused square, since a later one may block the check or take
        // the checker.
        Offer(from, to, RuleMoveType::Normal, enemy, to);
      }
      if (enemy) break;
    }
  }
}

void Generation::GenerateKing(RuleSquare from) {
  for (Dir d : kDirs) {
    const RuleSquare to = from.Offset(d.dx, d.dy);
    if (!to.OnBoard()) continue;
    if (threatened_.Has(to)) {
      const Threats& list = threatening_[to.Index()];
      if (!list.Empty()) out_.threatened.push_back(RuleMove{RuleMoveType::Normal, from, to, false, {}, false, {}, {},
                                                            std::vector<RuleSquare>(list.begin(), list.end())});
      continue;
    }
    if (Own(to)) continue;
    const bool enemy = Enemy(to);
    out_.available.push_back(RuleMove{RuleMoveType::Normal, from, to, enemy, enemy ? to : RuleSquare{}, false, {}, {}, {}});
  }
  // canCastle_ already covers check, the king's square and its unmoved state, which leaves the
  // rook and the path to test.
  if (!canCastle_) return;
  for (int f : {-1, 1}) {
    const RuleSquare rook{f < 0 ? 0 : 7, from.y};
    const Cell& r = board_.At(rook);
    if (r.kind != PieceKind::Rook || r.white != white_ || !r.unmoved) continue;
    bool clear = true;
    for (int x = from.x + f; x != rook.x; x += f) {
      const RuleSquare s{x, from.y};
      // Only the squares the king crosses or lands on must be safe; b1 (b8) may be attacked.
      if (!board_.At(s).Empty() || ((x - from.x) * f <= 2 && threatened_.Has(s))) {
        clear = false;
        break;
      }
    }
    if (!clear) continue;
    // From e1 with f at -1 the king lands on c1 and the rook goes from a1 to d1.
    out_.available.push_back(
        RuleMove{RuleMoveType::Castling, from, from.Offset(2 * f, 0), false, {}, true, rook, from.Offset(f, 0), {}});
  }
}

void Generation::Offer(RuleSquare from, RuleSquare to, RuleMoveType type, bool captures, RuleSquare captured, bool takesChecker) {
  // Callers deal with double check beforehand, so attackers_[0] is the sole checker here. The
  // target must lie on its line and, for a pinned piece, on the pin line as well; missing either
  // forbids the move.
  const bool offCheckLine = checkers_ == 1 && !takesChecker && !attackers_[0].line.Contains(to);
  const Line* pin = BlockLine(from);
  if (offCheckLine || (pin && !pin->Contains(to))) {
    AddThreatened(from, to, from);
    return;
  }
  out_.available.push_back(RuleMove{type, from, to, captures, captures ? captured : RuleSquare{}, false, {}, {}, {}});
}

// A forbidden move names every checking piece, then its pinner, then whatever bears on
// the king, each square once.
void Generation::AddThreatened(RuleSquare from, RuleSquare to, RuleSquare piece) {
  std::vector<RuleSquare> set;
  auto add = [&set](RuleSquare s) {
    for (RuleSquare q : set)
      if (q == s) return;
    set.push_back(s);
  };
  for (int i = 0; i < checkers_; ++i) add(attackers_[i].square);
  if (const Line* pin = BlockLine(piece))
    for (RuleSquare s : *pin)
      if (Enemy(s)) add(s);
  if (checkers_ > 0)
    for (RuleSquare s : threatening_[king_.Index()]) add(s);
  if (set.empty()) return;
  out_.threatened.push_back(RuleMove{RuleMoveType::Normal, from, to, false, {}, false, {}, {}, std::move(set)});
}

// Used in double check for pawns and bishops. It names what bears on the king and, unlike
// AddThreatened, does not look up a pin of the moving piece.
void Generation::AddThreatenedByKingThreats(RuleSquare from, RuleSquare to) {
  const Threats& list = threatening_[king_.Index()];
  out_.threatened.push_back(
      RuleMove{RuleMoveType::Normal, from, to, false, {}, false, {}, {}, std::vector<RuleSquare>(list.begin(), list.end())});
}

}  // namespace

RuleMoveLists MoveGenerator::Generate(const RuleBoard& board, bool white, const std::optional<LastMove>& last) {
  return Generation(board, white, last).Run();
}

}  // namespace match
