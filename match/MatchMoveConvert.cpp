/*
 * Builds a board move from a server record by finding the pieces on the squares it names. The
 * lookup reads the board as it stands, so a record must be converted before its pieces are moved.
 * Faults are only reported: the move is returned in any case, and its Owner or Target may be null.
 */
#include "match/MatchMoveConvert.h"

#include "match/ChessMatch.h"
#include "match/ChessPiece.h"
#include "platform/core/Log.h"

namespace match {
namespace {

ChessPiece* PieceOn(const std::optional<model::MatchMove::Position>& square) {
  const ChessMatch* match = ChessMatch::Instance();
  if (!square || match == nullptr) return nullptr;
  return match->GetPieceByPosition(Square{square->x, square->y});
}

}  // namespace

Move MatchMoveConvert::Convert(const model::MatchMove& record, MoveFaultLog* faults) {
  Move move;
  move.Type = MoveType::Normal;
  move.Owner = PieceOn(record.from);
  if (record.to) move.TargetPosition = Square{record.to->x, record.to->y};
  if (record.captured) move.Target = PieceOn(record.captured);
  if (record.threateningPositions) {
    for (const auto& square : *record.threateningPositions) move.ThreateningPositions.push_back(Square{square.x, square.y});
  }
  const std::string kind = record.moveType.value_or("");
  // Taking an opposing piece comes before the record's own type: a record of type "PROMOTION"
  // whose captured square holds an enemy piece comes out as Eat, not Promotion.
  if (move.Owner && move.Target && move.Owner->Side != move.Target->Side) {
    move.Type = MoveType::Eat;
  } else if (kind == "CASTLING") {
    move.Type = MoveType::Castle;
    // For castling, Target is the piece of the same move that stands on castleFrom, not a captured
    // one; it replaces whatever was found above.
    move.Target = PieceOn(record.castleFrom);
  } else if (kind == "ENPASSANT") {
    move.Type = MoveType::EnPassant;
  } else if (kind == "PROMOTION") {
    move.Type = MoveType::Promotion;
  }
  auto fault = [faults](const std::string& text) {
    if (faults != nullptr) {
      faults->Add(text);
    } else {
      platform::Log::Error(text);
    }
  };
  if (!move.Owner) fault("INVALID MOVE: Owner is null");
  if (move.Type == MoveType::Castle && !move.Target) fault("INVALID MOVE: Castling target is null");
  if (move.Type == MoveType::EnPassant && !move.Target) fault("INVALID MOVE: Enpassant target is null");
  return move;
}

std::string MatchMoveConvert::GetMoveTypeFromClientMoveType(MoveType type) {
  switch (type) {
    case MoveType::Castle: return "CASTLING";
    case MoveType::EnPassant: return "ENPASSANT";
    case MoveType::Promotion: return "PROMOTION";
    // Eat has no record name of its own and shares "NORMAL" with a plain move.
    default: return "NORMAL";
  }
}

}  // namespace match
