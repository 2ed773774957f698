/*
 * Builds a match from a table, moves pieces on its board, applies action replies and answers
 * questions about seats and results. Board access goes through GetPiece and SetPiece, indexed by x
 * and then y, which ignore squares outside the board. UpdateMove edits the board in place, while
 * UpdateMatch replaces it with the one in the reply. The result queries look at seat 0's score and
 * infer seat 1 from it.
 */
#include "model/Match.h"

#include <algorithm>
#include <random>

#include "model/Table.h"
#include "model/codec/JsonUtil.h"
#include "model/time/DateText.h"

namespace model {
namespace {

// The guard is needed because the distribution requires its upper limit not to be below its lower
// one. A count of 2 gives 0 or 1. Each thread seeds its own generator once, so no locking is
// needed.
std::int32_t RandomSeat(std::int32_t count) {
  if (count <= 0) return 0;
  thread_local std::mt19937 random{std::random_device{}()};
  return std::uniform_int_distribution<std::int32_t>(0, count - 1)(random);
}

}  // namespace

// The containers start present but empty, which the table constructor relies on when it
// dereferences them. Copying matchCreatedDate works because it is declared before
// matchUpdatedDate, and members are initialised in declaration order.
Match::Match()
    : boardStateCount(std::map<std::string, std::int32_t>{}),
      matchCreatedDate(DateText::Now()),
      matchUpdatedDate(matchCreatedDate),
      matchBoard(std::vector<std::vector<Ref<Piece>>>{}),
      matchPlayerSeats(std::map<std::string, std::int32_t>{}),
      matchPlayers(std::map<std::int32_t, Ref<MatchPlayer>>{}),
      matchActions(std::vector<Ref<ResponseMatchAction>>{}) {}

Match::Match(const Table& table, std::string_view selfPlayerID, std::string_view /*difficulty*/, std::int32_t color)
    : Match() {
  if (table.tableLobby) {
    matchLobbyType = table.tableLobby->lobbyType;
    matchLobbyID = table.tableLobby->lobbyID;
  }
  // Must be settled before the players are built, because each one's colour is derived from it
  // below.
  matchWhiteSeat = color == 0 ? RandomSeat(table.tablePlayerCount) : color == 1 ? 0 : 1;
  if (table.tablePlayerSeats) {
    for (const auto& [id, seat] : *table.tablePlayerSeats) (*matchPlayerSeats)[id] = seat;
  }
  if (table.tablePlayers) {
    for (const auto& [seat, tablePlayer] : *table.tablePlayers) {
      auto player = std::make_shared<MatchPlayer>();
      if (tablePlayer) {
        player->matchPlayerSeat = tablePlayer->playerSeat;
        if (const auto& seated = tablePlayer->player) {
          player->matchPlayerID = seated->_id;
          // Everyone except the local player is a bot, including a seated player without an id, as
          // an empty optional never equals a string.
          player->matchPlayerBot = seated->_id != std::optional<std::string>(std::string(selfPlayerID));
          player->matchPlayerName = seated->playerName;
          player->matchPlayerAvatar = seated->playerAvatar;
          player->matchPlayerLevel = seated->playerLevel;
          player->matchPlayerSelectedPieceSkin = seated->playerSelectedPieceSkin;
        } else {
          player->matchPlayerBot = true;
        }
      }
      // Compares the table's map key, not the playerSeat copied above. An empty table entry still
      // gets a MatchPlayer with its colour.
      player->matchPlayerWhite = seat == matchWhiteSeat;
      (*matchPlayers)[seat] = std::move(player);
    }
  }
  isLocalMatch = true;
}

void Match::UpdateBoardStateCount(const std::string& encodedBoardState, std::int32_t incrementValue) {
  if (!boardStateCount) boardStateCount.emplace();
  const auto it = boardStateCount->find(encodedBoardState);
  if (it == boardStateCount->end()) {
    boardStateCount->emplace(encodedBoardState, incrementValue);
  } else {
    // A key that drops to 0 stays in the map: 1 with an increment of -2 becomes 0, and a later +1
    // makes it 1.
    it->second = std::max(0, it->second + incrementValue);
  }
}

Ref<Piece> Match::GetPiece(std::int32_t x, std::int32_t y) const {
  if (!matchBoard || x < 0 || y < 0 || static_cast<std::size_t>(x) >= matchBoard->size()) return nullptr;
  const auto& column = (*matchBoard)[static_cast<std::size_t>(x)];
  // Each column is checked against its own length, so columns may differ in size.
  if (static_cast<std::size_t>(y) >= column.size()) return nullptr;
  return column[static_cast<std::size_t>(y)];
}

void Match::SetPiece(const Ref<Piece>& piece, std::int32_t x, std::int32_t y) {
  if (!matchBoard || x < 0 || y < 0 || static_cast<std::size_t>(x) >= matchBoard->size()) return;
  auto& column = (*matchBoard)[static_cast<std::size_t>(x)];
  if (static_cast<std::size_t>(y) >= column.size()) return;
  column[static_cast<std::size_t>(y)] = piece;
  // Keeps the piece's own coordinates in step with the board; a piece refused above keeps its old
  // ones.
  if (piece) piece->SetPiecePosition(x, y);
}

// Places the piece at the coordinates it already carries. Null is ignored, so this overload cannot
// clear a square.
void Match::SetPiece(const Ref<Piece>& piece) {
  if (piece) SetPiece(piece, piece->pieceX, piece->pieceY);
}

// The piece returned still carries its old coordinates until SetPiece puts it somewhere.
Ref<Piece> Match::TakePiece(const std::optional<Position>& square) {
  if (!square) return nullptr;
  auto piece = GetPiece(*square);
  SetPiece(nullptr, *square);
  return piece;
}

void Match::UpdateMove(const MatchMove* move, const Text& promotion) {
  if (!move) return;
  // Captures come first: the captured square is usually the destination, and emptying it after the
  // move would remove the piece that moved. It can also be another square, as in en passant.
  TakePiece(move->captured);
  auto piece = TakePiece(move->from);
  if (piece) {
    piece->PieceMoved();
    if (promotion) piece->pieceType = promotion;
  }
  if (move->to) SetPiece(piece, *move->to);
  // Castling moves a second piece, and only when both of its squares are given.
  if (move->castleFrom && move->castleTo) {
    auto rook = TakePiece(move->castleFrom);
    if (rook) rook->PieceMoved();
    SetPiece(rook, *move->castleTo);
  }
}

void Match::UpdateMatch(const Ref<ResponseMatchAction>& matchAction) {
  if (!matchAction) return;
  if (const auto player = PlayerAt(matchAction->responseActionPlayerSeat)) {
    player->matchPlayerCountdownRemaining = matchAction->responsePlayerCountdownRemaining;
  }
  // Taken over whole, so a reply without a board leaves the match without one.
  matchBoard = matchAction->responseMatchBoard;
  matchActionPrompt = matchAction->responseMatchActionPrompt;
  // A match read without "matchActions" holds null there: treat it as no actions yet.
  if (!matchActions) matchActions.emplace();
  if (matchAction->responseActionAction == "UNDO") {
    const std::int32_t count = matchAction->responseMatchActionsCount;
    // Can only shorten the list: with 5 actions a count of 3 keeps the first 3, while 7 or -1
    // changes nothing. The undo itself is not recorded.
    if (count >= 0 && static_cast<std::size_t>(count) < matchActions->size()) {
      matchActions->resize(static_cast<std::size_t>(count));
    }
    return;
  }
  if (!isLocalMatch) matchActions->push_back(matchAction);
}

std::int32_t Match::PlayerCount() const {
  return matchPlayers ? static_cast<std::int32_t>(matchPlayers->size()) : 0;
}

Ref<MatchPlayer> Match::PlayerAt(std::int32_t seat) const {
  if (!matchPlayers) return nullptr;
  const auto it = matchPlayers->find(seat);
  return it == matchPlayers->end() ? nullptr : it->second;
}

std::int32_t Match::GetRelativeSeat(std::int32_t mySeat, std::int32_t seat) const {
  return GetRelativeSeat(mySeat, seat, PlayerCount());
}

std::int32_t Match::GetRelativeSeat(std::int32_t mySeat, std::int32_t seat, std::int32_t playerCount) {
  if (playerCount <= 0) return -1;
  // Adding playerCount keeps the dividend from going negative, as % would keep the sign: from seat
  // 1, seat 0 of 2 gives (0 + 2 - 1) % 2 = 1. Both seats must lie in 0 to playerCount - 1.
  return (seat + playerCount - mySeat) % playerCount;
}

std::int32_t Match::GetOffsetSeat(std::int32_t mySeat, std::int32_t offset) const {
  return GetOffsetSeat(mySeat, offset, PlayerCount());
}

std::int32_t Match::GetOffsetSeat(std::int32_t mySeat, std::int32_t offset, std::int32_t players) {
  if (players <= 0) return -1;
  // One added round covers offsets down to -players: seat 0 with offset -1 of 4 gives 3.
  return (mySeat + offset + players) % players;
}

Text Match::GetMatchResultState() const {
  const auto first = PlayerAt(0);
  if (!first || !first->matchPlayerScore) return std::nullopt;
  const auto& result = first->matchPlayerScore->matchPlayerResult;
  if (result == "DRAW") return EnumName(MatchResultState::DRAW);
  if (result == "STALEMATE") return EnumName(MatchResultState::STALEMATE);
  // Everything else ends here, including a score with no result set.
  return EnumName(MatchResultState::CHECKMATE);
}

// Falls to seat 0 unless its score is a loser's. When the score is neither a winner's nor a
// loser's, GetLoser returns seat 0 too, so rule out a draw first.
Ref<MatchPlayer> Match::GetWinner() const {
  const auto first = PlayerAt(0);
  if (!first || !first->matchPlayerScore) return nullptr;
  return first->matchPlayerScore->IsLoser() ? PlayerAt(1) : first;
}

Ref<MatchPlayer> Match::GetLoser() const {
  const auto first = PlayerAt(0);
  if (!first || !first->matchPlayerScore) return nullptr;
  return first->matchPlayerScore->IsWinner() ? PlayerAt(1) : first;
}

std::vector<Ref<Piece>> Match::GetValidPieces(const IsValid& isValid) const {
  std::vector<Ref<Piece>> pieces;
  if (!matchBoard) return pieces;
  for (const auto& column : *matchBoard) {
    for (const auto& piece : column) {
      // Calling an empty std::function would throw, so without a predicate no piece is accepted.
      if (piece && isValid && isValid(*piece)) pieces.push_back(piece);
    }
  }
  return pieces;
}

Ref<Match> Match::FromData(const Text& matchData) {
  if (!matchData) return nullptr;
  return JsonUtil::DecompressJson<Match>(matchData);
}

}  // namespace model
