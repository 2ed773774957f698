/*
 * Generates chess moves from where the live pieces stand now, and answers questions of check by
 * generating again and looking for a move that would take a king. MovesOf is the generator behind
 * the turn start, the legality trial and the castling test; positions come from the current
 * ChessMatch and ChessBoard, as there is no board copy here. Its lists may hold moves that leave
 * the own king attacked. CheckIfMoveIsLegal finds those by making the move on the live pieces for
 * a moment and taking it back.
 */
#include "match/MoveCalculator.h"

#include "match/ChessBoard.h"
#include "match/ChessMatch.h"
#include "match/ChessPiece.h"
#include "platform/core/Runtime.h"
#include "toolkit/media/AudioSystem.h"
#include "toolkit/util/CameraControl.h"

namespace match {
namespace {

// Without a ChessBoard an 8 by 8 board is assumed, where x and y run from 0 to 7.
bool OnBoard(Square s) {
  const ChessBoard* board = ChessBoard::Instance();
  const int w = board != nullptr ? board->BOARDWIDTH : 8;
  const int h = board != nullptr ? board->BOARDHEIGHT : 8;
  return s.x >= 0 && s.x < w && s.y >= 0 && s.y < h;
}

ChessPiece* PieceOn(Square s) {
  const ChessMatch* match = ChessMatch::Instance();
  return match != nullptr ? match->GetPieceByPosition(s) : nullptr;
}

// The check tests below search for the type Check alone, so a king capture typed as Eat would hide
// the attack.
MoveType CaptureType(const ChessPiece& victim) {
  return victim.Type == ChessPieceTypes::KING ? MoveType::Check : MoveType::Eat;
}

// A snapshot of raw pointers, good only while no piece is destroyed. Entries whose piece is
// already gone are skipped, and without a match the result is empty.
std::vector<ChessPiece*> LivePieces() {
  std::vector<ChessPiece*> out;
  if (const ChessMatch* match = ChessMatch::Instance()) {
    for (const auto& ref : match->ChessPieceList) {
      if (ChessPiece* piece = ref.get()) out.push_back(piece);
    }
  }
  return out;
}

}  // namespace

void MoveCalculator::CreateMove(ChessPiece& cp, MoveType type, Square pos, std::vector<Move>& list,
                                ChessPiece* target) {
  Move move;
  move.Type = type;
  move.OwnerPosition = cp.GridPosition;
  move.Owner = &cp;
  move.TargetPosition = pos;
  move.Target = target;
  list.push_back(std::move(move));
}

// Returns true when a slide must stop here: at the board's edge, at an own piece (no move added)
// or at an enemy (captured, but nothing behind it is reachable). Knights and kings take single
// steps through the same call and ignore the result.
bool MoveCalculator::TryAddPosition(ChessPiece& cp, Square offset, std::vector<Move>& list) {
  const Square to = cp.GridPosition.offset(offset.x, offset.y);
  if (!OnBoard(to)) return true;
  ChessPiece* there = PieceOn(to);
  if (there == nullptr) {
    CreateMove(cp, MoveType::Normal, to, list, nullptr);
    return false;
  }
  if (there->Side != cp.Side) CreateMove(cp, CaptureType(*there), to, list, there);
  return true;
}

// A rook on (0,0) sliding by (1,0) towards an enemy pawn on (3,0) gets Normal moves to (1,0) and
// (2,0), an Eat on (3,0), and stops. Seven steps cross an 8-wide board from edge to edge.
void MoveCalculator::TryAddSlide(ChessPiece& cp, Square direction, std::vector<Move>& list) {
  for (int k = 1; k <= 7; ++k) {
    if (TryAddPosition(cp, Square{direction.x * k, direction.y * k}, list)) return;
  }
}

void MoveCalculator::CalculatePawnMoves(ChessPiece& pawn, std::vector<Move>& list) {
  const int forward = pawn.Side ? 1 : -1;
  const int steps = pawn.HasMoved ? 1 : 2;
  // Leaving the loop at the first occupied square also rules out the double step. An unmoved pawn
  // with Side true on (4,1) gets (4,2) and (4,3); with a piece on (4,2) it gets neither.
  for (int k = 1; k <= steps; ++k) {
    const Square to = pawn.GridPosition.offset(0, forward * k);
    if (!OnBoard(to) || PieceOn(to) != nullptr) break;
    CreateMove(pawn, MoveType::Normal, to, list, nullptr);
  }
  // Diagonals are listed only with an enemy on them. That is enough for the check tests, since the
  // king in question stands on the square.
  for (int dx : {-1, 1}) {
    const Square to = pawn.GridPosition.offset(dx, forward);
    if (!OnBoard(to)) continue;
    ChessPiece* there = PieceOn(to);
    if (there != nullptr && there->Side != pawn.Side) CreateMove(pawn, CaptureType(*there), to, list, there);
  }
  const ChessMatch* match = ChessMatch::Instance();
  if (match == nullptr || match->movesHistory.empty()) return;
  const Move& last = match->movesHistory.back();
  ChessPiece* mover = last.Owner.get();
  // En passant answers only the latest move in the history, and only an enemy pawn's straight
  // advance of two squares.
  if (last.Type != MoveType::Normal || mover == nullptr || mover->Type != ChessPieceTypes::PAWN ||
      mover->Side == pawn.Side || std::abs(last.TargetPosition.y - last.OwnerPosition.y) != 2 ||
      last.TargetPosition.x != last.OwnerPosition.x) {
    return;
  }
  // With a Side true pawn on (4,4) and an enemy pawn just gone from (3,6) to (3,4), the match is
  // at dx -1: the move goes to (3,5), while its Target stands on (3,4), not on the destination.
  for (int dx : {-1, 1}) {
    if (mover->GridPosition == pawn.GridPosition.offset(dx, 0)) {
      CreateMove(pawn, MoveType::EnPassant, mover->GridPosition.offset(0, forward), list, mover);
    }
  }
}

// Moves are asked for without castling. With it, an unmoved enemy king would test whether it is
// attacked itself, which would ask for this king's moves in turn, without end.
bool MoveCalculator::IsAttacked(const ChessPiece& king) {
  for (ChessPiece* piece : LivePieces()) {
    if (piece->Side == king.Side) continue;
    for (const Move& move : MovesOf(*piece, false)) {
      if (move.Type == MoveType::Check && move.Target == &king) return true;
    }
  }
  return false;
}

void MoveCalculator::CalculateKingCastling(ChessPiece& king, std::vector<Move>& list) {
  // The check that counts is this king's own now, not the one cached for the previous turn.
  if (king.HasMoved || IsAttacked(king)) return;
  const int y = king.GridPosition.y;
  auto unmovedRook = [&](int x) -> ChessPiece* {
    ChessPiece* rook = PieceOn(Square{x, y});
    return rook != nullptr && rook->Type == ChessPieceTypes::ROOK && rook->Side == king.Side && !rook->HasMoved
               ? rook
               : nullptr;
  };
  auto empty = [&](std::initializer_list<int> files) {
    for (int x : files) {
      if (PieceOn(Square{x, y}) != nullptr) return false;
    }
    return true;
  };
  // File 1 must be empty too: the king stops on file 2, but the rook has to pass over file 1. The
  // rook travels as the move's Target although nothing is captured.
  if (ChessPiece* rook = unmovedRook(0); rook != nullptr && empty({1, 2, 3})) {
    CreateMove(king, MoveType::Castle, Square{2, y}, list, rook);
  }
  if (ChessPiece* rook = unmovedRook(7); rook != nullptr && empty({5, 6})) {
    CreateMove(king, MoveType::Castle, Square{6, y}, list, rook);
  }
}

std::vector<Move> MoveCalculator::MovesOf(ChessPiece& cp, bool withCastling) {
  std::vector<Move> list;
  switch (cp.Type) {
    case ChessPieceTypes::PAWN:
      CalculatePawnMoves(cp, list);
      break;
    case ChessPieceTypes::KNIGHT:
      for (Square offset : KnightDirections) TryAddPosition(cp, offset, list);
      break;
    case ChessPieceTypes::BISHOP:
      for (Square direction : BishopDirections) TryAddSlide(cp, direction, list);
      break;
    case ChessPieceTypes::ROOK:
      for (Square direction : RookDirections) TryAddSlide(cp, direction, list);
      break;
    case ChessPieceTypes::QUEEN:
      for (Square direction : EightDirections) TryAddSlide(cp, direction, list);
      break;
    case ChessPieceTypes::KING:
      for (Square offset : EightDirections) TryAddPosition(cp, offset, list);
      if (withCastling) CalculateKingCastling(cp, list);
      break;
    default:
      break;
  }
  return list;
}

std::vector<Move> MoveCalculator::CalculateMovesForSinglePiece(ChessPiece& cp) { return MovesOf(cp, true); }

// A piece that owns none of the moves ends with an empty list, so nothing stale survives. `moves`
// must not be a piece's own MoveList, which would be cleared before it is read.
void MoveCalculator::ReplaceMoveLists(const std::vector<Move>& moves) {
  for (ChessPiece* piece : LivePieces()) {
    piece->MoveList.clear();
    for (const Move& move : moves) {
      if (move.Owner.get() == piece) piece->MoveList.push_back(move);
    }
  }
}

std::optional<Move> MoveCalculator::StartTurn_CalculateAndCacheAllPossibleMoves() {
  const std::vector<ChessPiece*> pieces = LivePieces();
  std::vector<Move> moves;
  for (ChessPiece* piece : pieces) {
    for (Move& move : CalculateMovesForSinglePiece(*piece)) moves.push_back(std::move(move));
  }
  ReplaceMoveLists(moves);
  // Cleared first, so a check from an earlier turn does not linger. The lists of both colours are
  // then searched, and the first Check in piece order is kept and returned.
  ActivePlayerKingIsInCheck.reset();
  for (ChessPiece* piece : pieces) {
    if (auto check = CheckIfKingIsInCheck(piece->MoveList)) {
      ActivePlayerKingIsInCheck = CheckState{check->OwnerPosition, check->TargetPosition};
      return check;
    }
  }
  return std::nullopt;
}

// Enemy means the side that is not CurrentTurnPlayer, so the answer concerns the king of the
// player to move. The moves are generated anew because the cached lists know nothing of a trial
// position.
std::optional<Move> MoveCalculator::CheckLegal_CalculateAllEnemyMoves(const ChessPiece* ignore) {
  const ChessMatch* match = ChessMatch::Instance();
  if (match == nullptr) return std::nullopt;
  for (ChessPiece* piece : LivePieces()) {
    if (piece == ignore || piece->Side == match->CurrentTurnPlayer) continue;
    if (auto check = CheckIfKingIsInCheck(MovesOf(*piece, false))) return check;
  }
  return std::nullopt;
}

std::optional<Move> MoveCalculator::DetectIfKingIsInCheck(const ChessPiece* ignore) {
  return CheckLegal_CalculateAllEnemyMoves(ignore);
}

// `piece` should belong to the player to move, as the trial looks only at the other side's
// attacks. Without a match no move is legal.
bool MoveCalculator::CheckIfMoveIsLegal(ChessPiece& piece, const Move& move) {
  ChessMatch* match = ChessMatch::Instance();
  if (match == nullptr) return false;
  const Square from = piece.GridPosition;
  ChessPiece* target = move.Target.get();
  // A captured piece leaves the board for the trial, so the mover alone stands on its square.
  const bool captures = target != nullptr && target->Side != piece.Side;
  if (captures) match->Withhold(*target);
  piece.GridPosition = move.TargetPosition;
  // The target is ignored as an attacker, so capturing the piece that gives check counts as a way
  // out of it.
  const std::optional<Move> check = CheckLegal_CalculateAllEnemyMoves(target);
  // The board is put back before either return and before the check is shown; leaving early would
  // strand the mover on the trial square.
  piece.GridPosition = from;
  if (captures) match->Restore();
  if (!check) return true;
  AnimateKingCheck(*check);
  return false;
}

std::optional<Move> MoveCalculator::CheckIfKingIsInCheck(const std::vector<Move>& moves) {
  for (const Move& move : moves) {
    if (move.Type == MoveType::Check) return move;
  }
  return std::nullopt;
}

// Where several moves share a destination, the first in the list wins.
std::optional<Move> MoveCalculator::GetMoveByPosition(const std::vector<Move>& moves, Square pos) {
  for (const Move& move : moves) {
    if (move.TargetPosition == pos) return move;
  }
  return std::nullopt;
}

void MoveCalculator::AnimateKingCheck(const Move& checkedpair) {
  ChessPiece* attacker = checkedpair.Owner.get();
  ChessPiece* king = checkedpair.Target.get();
  // Both references are weak, so either piece may have gone since the move was made.
  if (attacker == nullptr || king == nullptr) return;
  attacker->CallAttention();
  king->CallAttention();
  attacker->Animate_TurnToFace(*king);
  king->Animate_TurnToFace(*attacker);
  if (toolkit::AudioSystem* audio = toolkit::AudioSystem::Instance()) audio->PlayOneShot("CatFight", "SFX");
  ChessMatch* match = ChessMatch::Instance();
  if (match == nullptr || !match->ParticleEffect_CheckThreat) return;
  platform::Vector3 towardsCamera{};
  if (platform::Camera* camera = toolkit::CameraControl::Camera()) towardsCamera = -camera->transform().forward();
  platform::Runtime& runtime = king->runtime();
  platform::GameObject& effect = runtime.Instantiate(*match->ParticleEffect_CheckThreat);
  effect.transform().SetPosition(king->transform().position() + towardsCamera + platform::Vector3{0, 0.5f, 0});
  // The effect is held weakly during the delay, so one already destroyed is left alone.
  runtime.Delay(kCheckDisplaySeconds, [ref = platform::Ref<platform::GameObject>(effect), &runtime] {
    if (ref) runtime.Destroy(*ref);
  });
}

}  // namespace match
