/*
 * Builds moves in three shapes, told apart by argument count: a plain move, one with a captured
 * square, and one with rook squares. The longer constructors delegate to the plain one, so the
 * type name and threat list are set in one place.
 */
#include "model/MatchMove.h"

namespace model {
namespace {

List<MatchMove::Position> OrEmpty(List<MatchMove::Position> list) {
  return list ? std::move(list) : List<MatchMove::Position>(std::vector<MatchMove::Position>{});
}

}  // namespace

MatchMove::MatchMove(MoveType type, std::optional<Position> fromSquare, std::optional<Position> toSquare,
                     List<Position> threats)
    : moveType(EnumName(type)), from(fromSquare), to(toSquare), threateningPositions(OrEmpty(std::move(threats))) {}

MatchMove::MatchMove(MoveType type, std::optional<Position> fromSquare, std::optional<Position> toSquare,
                     std::optional<Position> capturedSquare, List<Position> threats)
    : MatchMove(type, fromSquare, toSquare, std::move(threats)) {
  // Assigned in the body because a delegating constructor cannot also initialise members.
  captured = capturedSquare;
}

MatchMove::MatchMove(MoveType type, std::optional<Position> fromSquare, std::optional<Position> toSquare,
                     std::optional<Position> rookFrom, std::optional<Position> rookTo, List<Position> threats)
    : MatchMove(type, fromSquare, toSquare, std::move(threats)) {
  castleFrom = rookFrom;
  castleTo = rookTo;
}

Ref<MatchMove> MatchMove::GetBotMove(Position fromSquare, Position toSquare) {
  // The nullopt lands on the threat list, not on a captured square, and OrEmpty turns it into an
  // empty list.
  return std::make_shared<MatchMove>(MoveType::NORMAL, fromSquare, toSquare, std::nullopt);
}

Ref<MatchMove> MatchMove::GetBotEnpassant(Position pawnFrom, Position pawnTo) {
  return std::make_shared<MatchMove>(MoveType::ENPASSANT, pawnFrom, pawnTo, std::nullopt);
}

Ref<MatchMove> MatchMove::GetBotCastling(Position kingToPosition) {
  // Only the king's target is filled in; from, castleFrom and castleTo stay empty.
  return std::make_shared<MatchMove>(MoveType::CASTLING, std::nullopt, kingToPosition, std::nullopt);
}

}  // namespace model
