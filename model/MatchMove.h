/*
 * Holds a move as a type name plus optional squares, where the type decides which squares are
 * worth reading. The constructors and the bot factories fill in only what they are given, so a
 * reader has to test each optional before using it.
 */
#pragma once
// One move as the server describes it. Turning it into the match scene's move record
// belongs to the match layer, which knows that record.
#include <optional>

#include "model/Piece.h"
#include "model/codec/Model.h"

namespace model {

class MatchMove : public Model {
 public:
  MODEL_NESTED_ENUM(MoveType, NORMAL, PROMOTION, ENPASSANT, CASTLING)
  using Position = Piece::PiecePosition;

  class InvalidMoveData : public Model {
   public:
    // Leaves the list unset, unlike MatchMove's own default constructor, which starts with an
    // empty one.
    InvalidMoveData() = default;
    explicit InvalidMoveData(List<Position> pieces) : threateningPieces(std::move(pieces)) {}
    List<Position> threateningPieces;
    MODEL_RECORD(InvalidMoveData, Model, "com.orvek.tabby.game.model.MatchMove.InvalidMoveData", threateningPieces)
  };

  // Gives an empty threat list but no moveType, so a default move has no type until one is
  // assigned or decoded.
  MatchMove() : threateningPositions(std::vector<Position>{}) {}
  MatchMove(MoveType type, std::optional<Position> from, std::optional<Position> to,
            List<Position> threateningPositions);
  MatchMove(MoveType type, std::optional<Position> from, std::optional<Position> to, std::optional<Position> captured,
            List<Position> threateningPositions);
  MatchMove(MoveType type, std::optional<Position> from, std::optional<Position> to,
            std::optional<Position> castleFrom, std::optional<Position> castleTo, List<Position> threateningPositions);

  static Ref<MatchMove> GetBotMove(Position from, Position to);
  static Ref<MatchMove> GetBotEnpassant(Position pawnFrom, Position pawnTo);
  static Ref<MatchMove> GetBotCastling(Position kingToPosition);

  // Holds the enumerator's name as text, such as "CASTLING", so it compares with strings and not
  // with MoveType values.
  Text moveType;
  std::optional<Position> from;
  std::optional<Position> to;
  std::optional<Position> captured;
  std::optional<Position> castleFrom;
  std::optional<Position> castleTo;
  List<Position> threateningPositions;

  MODEL_RECORD(MatchMove, Model, "com.orvek.tabby.game.model.MatchMove", moveType, from, to, captured, castleFrom,
               castleTo, threateningPositions)
};

}  // namespace model
