#pragma once
// One match: the record board, seats, applied actions and the current prompt. Server
// matches arrive whole and change through UpdateMatch; a local match against the
// engine is built here and changed in place by the local referee.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/MatchActionPrompt.h"
#include "model/MatchMove.h"
#include "model/MatchPlayer.h"
#include "model/Piece.h"
#include "model/codec/Model.h"
#include "model/request/RequestMatchAction.h"
#include "model/response/ResponseMatchAction.h"

namespace model {

class Table;

class Match : public Model {
 public:
  MODEL_NESTED_ENUM(Action, MOVE, RESIGN, DRAW_OFFER, UNDO, TIMEOUT)
  MODEL_NESTED_ENUM(MatchResult, DRAW, STALEMATE, WINNER, TIMEOUTWINNER, LOSER, TIMEOUTLOSER)
  MODEL_NESTED_ENUM(MatchResultState, DRAW, STALEMATE, CHECKMATE)
  using IsValid = std::function<bool(const Piece&)>;
  using Position = Piece::PiecePosition;

  Match();
  // A local match against the engine at a table whose players are seated. Colour 0
  // picks white's seat at random, 1 gives seat 0, anything else seat 1.
  Match(const Table& table, std::string_view selfPlayerID, std::string_view difficulty, std::int32_t color);

  bool isLocalMatch = true;
  Text initialMatchBoardJson;
  Map<std::string, std::int32_t> boardStateCount;
  Text _id;
  Text matchLobbyType;
  Text matchLobbyID;
  Text matchTableID;
  OptDate matchCreatedDate;
  OptDate matchUpdatedDate;
  OptDate matchEndDate;
  std::int32_t matchSequence = 0;
  List<std::vector<Ref<Piece>>> matchBoard;
  Map<std::string, std::int32_t> matchPlayerSeats;
  Map<std::int32_t, Ref<MatchPlayer>> matchPlayers;
  List<Ref<ResponseMatchAction>> matchActions;
  Ref<MatchActionPrompt> matchActionPrompt;
  Ref<RequestMatchAction> matchTimeoutRequest;
  std::int32_t matchWhiteSeat = -1;
  std::int64_t matchSeed = 0;
  bool matchSeedModified = false;
  bool matchPreset = false;

  // An existing count becomes max(0, old + increment); a new key takes the increment.
  void UpdateBoardStateCount(const std::string& encodedBoardState, std::int32_t incrementValue);

  // The piece on a square; null for an empty square or one outside the board.
  Ref<Piece> GetPiece(std::int32_t x, std::int32_t y) const;
  Ref<Piece> GetPiece(const Position& pos) const { return GetPiece(pos.x, pos.y); }
  // Puts a piece (or null) on a square inside the board; the piece takes its square.
  void SetPiece(const Ref<Piece>& piece, std::int32_t x, std::int32_t y);
  void SetPiece(const Ref<Piece>& piece, const Position& pos) { SetPiece(piece, pos.x, pos.y); }
  void SetPiece(const Ref<Piece>& piece);

  // Moves pieces on the record board (the local referee); promotion is a piece type name.
  void UpdateMove(const MatchMove* move, const Text& promotion);
  // Applies an action reply to this copy of the match.
  void UpdateMatch(const Ref<ResponseMatchAction>& matchAction);

  // Seats counted from mySeat over the match's players; -1 when there are none.
  std::int32_t GetRelativeSeat(std::int32_t mySeat, std::int32_t seat) const;
  static std::int32_t GetRelativeSeat(std::int32_t mySeat, std::int32_t seat, std::int32_t playerCount);
  std::int32_t GetOffsetSeat(std::int32_t mySeat, std::int32_t offset) const;
  static std::int32_t GetOffsetSeat(std::int32_t mySeat, std::int32_t offset, std::int32_t players);

  // A finished match, read from seat 0's score: a MatchResultState name, or null.
  Text GetMatchResultState() const;
  Ref<MatchPlayer> GetWinner() const;
  Ref<MatchPlayer> GetLoser() const;

  // Every piece the predicate accepts, column by column, each column from y = 0.
  std::vector<Ref<Piece>> GetValidPieces(const IsValid& isValid) const;

  static Ref<Match> FromData(const Text& matchData);

  MODEL_RECORD(Match, Model, "com.orvek.tabby.game.model.Match", isLocalMatch, initialMatchBoardJson, boardStateCount,
               _id, matchLobbyType, matchLobbyID, matchTableID, matchCreatedDate, matchUpdatedDate, matchEndDate,
               matchSequence, matchBoard, matchPlayerSeats, matchPlayers, matchActions, matchActionPrompt,
               matchTimeoutRequest, matchWhiteSeat, matchSeed, matchSeedModified, matchPreset)

 private:
  Ref<MatchPlayer> PlayerAt(std::int32_t seat) const;
  std::int32_t PlayerCount() const;
  // Empties a square inside the board; returns what stood there.
  Ref<Piece> TakePiece(const std::optional<Position>& square);
};

}  // namespace model
