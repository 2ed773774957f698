#pragma once
// The local referee: plays the game server's part in a match against the built-in
// engine. It answers a move request with the reply the server would send, carrying the
// next turn's numbered legal moves, counts repeated placements, ends the match by mate,
// stalemate or third repetition, and takes moves back or restarts on the player's wish.
//
// All operations are static and work on the match records in place; main thread only.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "match/rules/LocalMatchHost.h"
#include "match/rules/MoveGenerator.h"
#include "model/Match.h"
#include "model/MatchMove.h"
#include "model/MatchPlayer.h"
#include "model/Piece.h"
#include "model/request/RequestMatchAction.h"
#include "model/response/ResponseMatchAction.h"

namespace match {

class GameLogic {
 public:
  using Position = model::Piece::PiecePosition;
  using MoveList = std::vector<model::Ref<model::MatchMove>>;
  // (available, threatened)
  using MoveLists = std::pair<MoveList, MoveList>;
  // Record-shaped working collections, in insertion order.
  using PieceLines = std::vector<std::pair<model::Ref<model::Piece>, std::vector<Position>>>;
  using PositionLists = std::unordered_map<Position, std::vector<Position>>;

  GameLogic() = default;

  // --- Legal moves ---

  // The side's available and threatened moves; `response` (may be null) is the action
  // that led here, for en passant. For a local match it also installs the prompt, or
  // ends the match when nothing is available or the side has no single king.
  static MoveLists UpdateAndGetMoves(model::Match& match, const model::MatchPlayer& matchPlayer,
                                     const model::ResponseMatchAction* response);

  // One forbidden move: the checking pieces, then the pinner, then whatever bears on the
  // king, each square once; nothing is added when no square names a reason.
  static void AddThreatenedPositions(const model::Match& match, const model::MatchPlayer& matchPlayer, bool check,
                                     const model::Ref<model::Piece>& piece, Position from, Position to,
                                     const PieceLines& attackingPieces, bool isBlocking,
                                     const PieceLines& blockingPieces, const PositionLists& threateningPositions,
                                     Position kingPos, MoveList& moves);
  // The older form: every checker's square and, when blocking, the enemy squares of the
  // pin line, repeats kept.
  static void AddThreateningMove(const model::Match& match, const model::MatchPlayer& matchPlayer, Position from,
                                 Position to, const model::Ref<model::Piece>& piece, const PieceLines& attackingPieces,
                                 bool isBlocking, const PieceLines& blockingPieces, MoveList& moves);

  // The entry at `index` of an insertion-ordered map; an empty pair outside it.
  template <class K, class V>
  static std::pair<K, V> GetByIndex(const std::vector<std::pair<K, V>>& map, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= map.size()) return {};
    return map[static_cast<std::size_t>(index)];
  }

  static constexpr int GetPawnStartingY(bool white) { return MoveGenerator::PawnStartingY(white); }
  static constexpr int GetPawnDirectionY(bool white) { return MoveGenerator::PawnDirectionY(white); }
  static constexpr int GetPromotionY(bool white) { return MoveGenerator::PromotionY(white); }
  static constexpr int GetEnPassantY(bool white) { return MoveGenerator::EnPassantY(white); }
  static Position GetKingStartingPos(bool white) {
    const RuleSquare s = MoveGenerator::KingStartingPos(white);
    return {s.x, s.y};
  }

  // --- Referee ---

  // The answer to a move request, acting for the seat of the current prompt.
  static model::Ref<model::ResponseMatchAction> processRequestMatchAction(model::Match& match,
                                                                          const model::RequestMatchAction& request);
  static model::Ref<model::ResponseMatchAction> processAction(model::Match& match, const model::MatchPlayer& player,
                                                              const model::RequestMatchAction& request);
  static model::Ref<model::ResponseMatchAction> processMove(model::Match& match, const model::MatchPlayer& player,
                                                            const model::RequestMatchAction& request);

  // Repetition key: the mover's seat, then one letter per square, rank 1 first and each
  // rank from the h-file down to the a-file; lower case for black, "-" for empty.
  static std::string ConvertBoardToString(std::int32_t playerSeat, const model::List<std::vector<model::Ref<model::Piece>>>& board);

  // Sequence number, a copy of the board and the match's prompt into the reply.
  static void UpdateResponseMatchActionMatch(model::ResponseMatchAction& response, const model::Match* match);

  // Ends a local match: `currentResult` for the player, the opposite (or the same
  // draw) for the others.
  static void MatchEnd(model::Match& match, const model::MatchPlayer& currentPlayer, const std::string& currentResult);

  // Takes back the last two actions, on the own player's turn only.
  static void UndoMove(model::Match& match, const LocalMatchHost& host);
  // Back to the first position with white to move; false when there is nothing to restart.
  static bool RestartMatch(model::Match& match, const LocalMatchHost& host);
};

}  // namespace match
