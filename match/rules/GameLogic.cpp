/*
 * Runs the rules of a match on the model: it lists the legal moves of a seat, plays a requested
 * move, ends the match, and takes moves back. processRequestMatchAction drives a turn: processMove
 * changes the board, UpdateAndGetMoves prompts the next seat, and the finished response is
 * appended to matchActions. UndoMove and RestartMatch rebuild the position from those stored
 * actions or from the initial board text. The prompt and the end date are the shared state:
 * without a prompt, or with an end date, no request is accepted.
 */
#include "match/rules/GameLogic.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <random>

#include "match/rules/RuleBoard.h"
#include "model/MatchPlayerScore.h"
#include "model/codec/JsonError.h"
#include "model/codec/JsonUtil.h"
#include "model/time/DateText.h"

namespace match {
namespace {

using model::Board;
using model::MatchMove;
using model::Ref;
using model::ResponseMatchAction;
using model::Text;
using Position = GameLogic::Position;

constexpr const char* kInvalidAction = "ERR_INVALID_ACTION";
constexpr const char* kInvalidMove = "ERR_INVALID_MOVE";
constexpr const char* kInvalidPromotion = "ERR_INVALID_PROMOTION";

// The match is exact and case-sensitive; a missing or unknown name becomes Other.
PieceKind KindOf(const Text& type) {
  if (!type) return PieceKind::Other;
  const std::string& t = *type;
  if (t == "PAWN") return PieceKind::Pawn;
  if (t == "KNIGHT") return PieceKind::Knight;
  if (t == "BISHOP") return PieceKind::Bishop;
  if (t == "ROOK") return PieceKind::Rook;
  if (t == "QUEEN") return PieceKind::Queen;
  if (t == "KING") return PieceKind::King;
  return PieceKind::Other;
}

RuleBoard ToRuleBoard(const model::Match& match) {
  RuleBoard board;
  if (!match.matchBoard) return board;
  const auto& columns = *match.matchBoard;
  // The board is indexed by column first, then by row. Both loops stop at 8 or at the stored size,
  // so a short board leaves its remaining cells unplaced.
  for (std::size_t x = 0; x < std::min<std::size_t>(8, columns.size()); ++x) {
    const auto& column = columns[x];
    for (std::size_t y = 0; y < std::min<std::size_t>(8, column.size()); ++y) {
      if (const auto& piece = column[y]) {
        // The last value tells whether the piece has not moved yet, which is why RestartMatch sets
        // pieceMovesMade back to 0.
        board.Place({static_cast<int>(x), static_cast<int>(y)},
                    Cell{KindOf(piece->pieceType), piece->pieceWhite, piece->pieceMovesMade == 0});
      }
    }
  }
  return board;
}

Position ToPosition(RuleSquare s) { return {s.x, s.y}; }

MatchMove::MoveType ToMoveType(RuleMoveType type) {
  switch (type) {
    case RuleMoveType::Promotion: return MatchMove::MoveType::PROMOTION;
    case RuleMoveType::EnPassant: return MatchMove::MoveType::ENPASSANT;
    case RuleMoveType::Castling: return MatchMove::MoveType::CASTLING;
    default: return MatchMove::MoveType::NORMAL;
  }
}

Ref<MatchMove> ToRecord(const RuleMove& m) {
  std::vector<Position> threats;
  threats.reserve(m.threats.size());
  for (RuleSquare s : m.threats) threats.push_back(ToPosition(s));
  // A castling record carries a second from and to pair in place of a captured square. The threats
  // are moved out in just one of the two returns.
  if (m.isCastling) {
    return std::make_shared<MatchMove>(ToMoveType(m.type), ToPosition(m.from), ToPosition(m.to),
                                       ToPosition(m.castleFrom), ToPosition(m.castleTo), std::move(threats));
  }
  return std::make_shared<MatchMove>(ToMoveType(m.type), ToPosition(m.from), ToPosition(m.to),
                                     m.hasCaptured ? std::optional<Position>(ToPosition(m.captured)) : std::nullopt,
                                     std::move(threats));
}

GameLogic::MoveList ToRecords(const std::vector<RuleMove>& moves) {
  GameLogic::MoveList out;
  out.reserve(moves.size());
  for (const auto& m : moves) out.push_back(ToRecord(m));
  return out;
}

bool IsPromotionPiece(const Text& name) {
  return name && (*name == "QUEEN" || *name == "ROOK" || *name == "BISHOP" || *name == "KNIGHT");
}

Ref<ResponseMatchAction> Refuse(const char* status, const model::RequestMatchAction& request) {
  return std::make_shared<ResponseMatchAction>(Text(status), request);
}

Ref<model::MatchPlayer> PlayerAt(const model::Match& match, std::int32_t seat) {
  if (!match.matchPlayers) return nullptr;
  const auto it = match.matchPlayers->find(seat);
  return it == match.matchPlayers->end() ? nullptr : it->second;
}

// The count must be at least 1: with 0, count - 1 would wrap to the largest size. The generator is
// seeded once per thread and then reused.
std::size_t RandomIndex(std::size_t count) {
  thread_local std::mt19937 random{std::random_device{}()};
  return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
}

// A board kept as JSON text; nothing when the text is missing or does not decode.
std::optional<Board> DecodeBoard(const Text& json) {
  if (!json) return std::nullopt;
  try {
    auto board = model::JsonUtil::FromJson<Board>(*json);
    if (board) return std::move(*board);
  } catch (const model::JsonError&) {
  }
  return std::nullopt;
}

// The stored JSON text comes first; the board object is used only when that text is missing or
// does not decode.
std::optional<Board> BoardOf(const ResponseMatchAction& action) {
  if (auto board = DecodeBoard(action.matchBoardJson)) return board;
  if (action.responseMatchBoard) return *action.responseMatchBoard;
  return std::nullopt;
}

// Pieces are compared by pointer, so an equal copy of a piece is not found. The result points into
// `lines` and is valid only as long as that list is left unchanged.
const std::vector<Position>* LinesOf(const GameLogic::PieceLines& lines, const Ref<model::Piece>& piece) {
  for (const auto& [p, line] : lines)
    if (p == piece) return &line;
  return nullptr;
}

bool HoldsEnemy(const model::Match& match, const model::MatchPlayer& player, Position pos) {
  const auto piece = match.GetPiece(pos);
  return piece && !piece->IsColour(player.matchPlayerWhite);
}

}  // namespace

// Only a local match is changed here: its prompt is replaced or the match is ended. For other
// matches the lists are just returned, since MatchEnd ignores them too.
GameLogic::MoveLists GameLogic::UpdateAndGetMoves(model::Match& match, const model::MatchPlayer& matchPlayer,
                                                  const ResponseMatchAction* response) {
  if (match.isLocalMatch) match.matchActionPrompt = nullptr;

  std::optional<LastMove> last;
  // The last move is passed on only with both squares known; otherwise the generator gets none.
  if (response && response->responseMove && response->responseMove->from && response->responseMove->to) {
    const auto& m = *response->responseMove;
    last = LastMove{{m.from->x, m.from->y}, {m.to->x, m.to->y}};
  }
  const RuleMoveLists lists = MoveGenerator::Generate(ToRuleBoard(match), matchPlayer.matchPlayerWhite, last);
  // Without a single king the position cannot be played on: the player to move loses and gets two
  // empty lists.
  if (!lists.singleKing) {
    MatchEnd(match, matchPlayer, "LOSER");
    return {};
  }

  MoveLists out{ToRecords(lists.available), ToRecords(lists.threatened)};
  if (match.isLocalMatch) {
    if (!out.first.empty()) {
      match.matchActionPrompt =
          std::make_shared<model::MatchActionPrompt>(matchPlayer, out.first, out.second, lists.checkers);
    } else {
      // No move left while the king is attacked is mate: one checker gives this player "LOSER" and
      // the other "WINNER". With no checker, both get "STALEMATE".
      MatchEnd(match, matchPlayer, lists.checkers > 0 ? "LOSER" : "STALEMATE");
    }
  }
  return out;
}

void GameLogic::AddThreatenedPositions(const model::Match& match, const model::MatchPlayer& matchPlayer, bool check,
                                       const Ref<model::Piece>& piece, Position from, Position to,
                                       const PieceLines& attackingPieces, bool isBlocking,
                                       const PieceLines& blockingPieces, const PositionLists& threateningPositions,
                                       Position kingPos, MoveList& moves) {
  // Collects the squares in the order they are first met, each once. They come from the attackers,
  // then from enemies on the lines this piece blocks, and during a check from the entry for the
  // king's square. The linear search is enough for so few squares.
  std::vector<Position> set;
  auto add = [&set](Position p) {
    if (std::find(set.begin(), set.end(), p) == set.end()) set.push_back(p);
  };
  for (const auto& [attacker, line] : attackingPieces)
    if (attacker) add(attacker->GetPiecePosition());
  if (isBlocking) {
    if (const auto* line = LinesOf(blockingPieces, piece)) {
      for (Position p : *line)
        if (HoldsEnemy(match, matchPlayer, p)) add(p);
    }
  }
  if (check) {
    if (const auto it = threateningPositions.find(kingPos); it != threateningPositions.end())
      for (Position p : it->second) add(p);
  }
  // A move without any threatening square is not recorded.
  if (set.empty()) return;
  moves.push_back(std::make_shared<MatchMove>(MatchMove::MoveType::NORMAL, from, to, std::nullopt, std::move(set)));
}

void GameLogic::AddThreateningMove(const model::Match& match, const model::MatchPlayer& matchPlayer, Position from,
                                   Position to, const Ref<model::Piece>& piece, const PieceLines& attackingPieces,
                                   bool isBlocking, const PieceLines& blockingPieces, MoveList& moves) {
  // Unlike AddThreatenedPositions this keeps duplicates: an enemy attacker that also stands on a
  // blocked line is listed twice.
  std::vector<Position> list;
  for (const auto& [attacker, line] : attackingPieces)
    if (attacker) list.push_back(attacker->GetPiecePosition());
  if (isBlocking) {
    if (const auto* line = LinesOf(blockingPieces, piece)) {
      for (Position p : *line)
        if (HoldsEnemy(match, matchPlayer, p)) list.push_back(p);
    }
  }
  if (list.empty()) return;
  moves.push_back(std::make_shared<MatchMove>(MatchMove::MoveType::NORMAL, from, to, std::nullopt, std::move(list)));
}

Ref<ResponseMatchAction> GameLogic::processRequestMatchAction(model::Match& match,
                                                              const model::RequestMatchAction& request) {
  // A finished match has no prompt to act for.
  if (!match.matchActionPrompt || match.matchEndDate) return Refuse(kInvalidAction, request);
  // Copied out before the action runs, because MatchEnd may clear the prompt that holds it.
  const std::int32_t seat = match.matchActionPrompt->promptPlayerSeat;
  const auto player = PlayerAt(match, seat);
  if (!player) return Refuse(kInvalidAction, request);

  auto response = processAction(match, *player, request);
  // A refused request returns here, before anything is stored, so the same prompt can still be
  // answered.
  if (!response || !response->IsResponseSuccess()) return response;

  if (!match.matchEndDate) {
    // The response goes along so that a double step just made opens en passant.
    if (const auto next = PlayerAt(match, match.GetOffsetSeat(seat, 1)))
      UpdateAndGetMoves(match, *next, response.get());
  }
  // Runs after the next prompt is made, so that the response carries it, and before the append, so
  // that the sequence number comes out right.
  UpdateResponseMatchActionMatch(*response, &match);
  if (!match.matchActions) match.matchActions.emplace();
  // An independent copy: the caller may go on changing the reply it gets.
  match.matchActions->push_back(model::JsonUtil::CloneObject(*response));
  return response;
}

Ref<ResponseMatchAction> GameLogic::processAction(model::Match& match, const model::MatchPlayer& player,
                                                  const model::RequestMatchAction& request) {
  if (request.requestActionAction == "MOVE") return processMove(match, player, request);
  return Refuse(kInvalidAction, request);
}

// Every refusal comes before UpdateMove, so a refused move leaves the match unchanged. From
// UpdateMove on, the move counts as made.
Ref<ResponseMatchAction> GameLogic::processMove(model::Match& match, const model::MatchPlayer& player,
                                                const model::RequestMatchAction& request) {
  // This is a reference to the match's own pointer, which MatchEnd may set to null below. The
  // chosen move is held separately and outlives it.
  const auto& prompt = match.matchActionPrompt;
  if (!prompt) return Refuse(kInvalidAction, request);

  auto move = prompt->GetMove(request.requestMoveIndex);
  bool replaced = false;
  if (!move) {
    // The engine's seat never fails a turn: an unknown index plays a random legal move.
    const std::size_t count = prompt->promptAvailableMoves ? prompt->promptAvailableMoves->size() : 0;
    if (!player.matchPlayerBot || count == 0) return Refuse(kInvalidMove, request);
    move = prompt->GetMove(static_cast<std::int32_t>(RandomIndex(count)));
    replaced = true;
  }

  Text promotion;
  if (move->moveType == "PROMOTION") {
    if (IsPromotionPiece(request.requestPromotion)) {
      promotion = request.requestPromotion;
    } else if (replaced) {
      // The request named no piece for a move it did not choose.
      promotion = "QUEEN";
    } else {
      return Refuse(kInvalidPromotion, request);
    }
  }

  match.UpdateMove(move.get(), promotion);

  // Counted after the move, so the key describes the new position together with the seat that
  // moved. When an entry rises from 2 to 3, the match ends as a draw by repetition.
  match.UpdateBoardStateCount(ConvertBoardToString(player.matchPlayerSeat, match.matchBoard), 1);
  const auto& counts = *match.boardStateCount;
  if (std::any_of(counts.begin(), counts.end(), [](const auto& entry) { return entry.second == 3; }))
    MatchEnd(match, player, "STALEMATE");

  return std::make_shared<ResponseMatchAction>(request, &player, move, promotion,
                                               match.matchBoard ? *match.matchBoard : Board{});
}

// Builds a key of the seat and 64 characters, row by row from y = 0 and within a row from x = 7
// down to 0. For seat 0 the standard start begins with "0RNBKQBNR". White pieces keep their
// capital, the others turn to lower case, and an empty square is '-'.
std::string GameLogic::ConvertBoardToString(std::int32_t playerSeat,
                                            const model::List<std::vector<Ref<model::Piece>>>& board) {
  std::string key = std::to_string(playerSeat);
  key.reserve(key.size() + 64);
  for (std::size_t y = 0; y < 8; ++y) {
    for (std::size_t x = 8; x-- > 0;) {
      Ref<model::Piece> piece;
      if (board && x < board->size() && y < (*board)[x].size()) piece = (*board)[x][y];
      if (!piece) {
        key += '-';
        continue;
      }
      char letter = '?';
      // The knight takes N, since its first letter would collide with the king's K.
      if (piece->pieceType == "KNIGHT") {
        letter = 'N';
      } else if (piece->pieceType && !piece->pieceType->empty()) {
        letter = (*piece->pieceType)[0];
      }
      if (!piece->pieceWhite) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
      key += letter;
    }
  }
  return key;
}

void GameLogic::UpdateResponseMatchActionMatch(ResponseMatchAction& response, const model::Match* match) {
  if (!match) return;
  // With 4 actions stored the new response gets number 5; a missing list counts as empty.
  response.responseSequence = static_cast<std::int32_t>(match->matchActions ? match->matchActions->size() : 0) + 1;
  // The trip through JSON makes separate pieces, so later moves on the live board do not alter
  // this response. The prompt below is shared, not copied.
  response.responseMatchBoard =
      model::JsonUtil::FromJson<model::List<std::vector<Ref<model::Piece>>>>(model::JsonUtil::ToJson(match->matchBoard));
  response.responseMatchActionPrompt = match->matchActionPrompt;
}

// Closes a local match: clearing the prompt and setting the end date makes later requests, undo
// and restart turn away. `currentResult` belongs to `currentPlayer`; the others get the opposite,
// while a result such as "STALEMATE" goes to everyone as it is.
void GameLogic::MatchEnd(model::Match& match, const model::MatchPlayer& currentPlayer,
                         const std::string& currentResult) {
  if (!match.isLocalMatch) return;
  match.matchActionPrompt = nullptr;
  match.matchEndDate = model::DateText::Now();
  if (!match.matchPlayers) return;
  for (auto& [seat, player] : *match.matchPlayers) {
    if (!player) continue;
    if (!player->matchPlayerScore) player->matchPlayerScore = std::make_shared<model::MatchPlayerScore>();
    std::string result = currentResult;
    if (player->matchPlayerID != currentPlayer.matchPlayerID) {
      if (currentResult == "WINNER") {
        result = "LOSER";
      } else if (currentResult == "LOSER") {
        result = "WINNER";
      }
    }
    player->matchPlayerScore->matchPlayerResult = result;
  }
}

// Takes back two actions, the opponent's reply and the player's own move, so that the turn returns
// to the same player. It therefore works only while the host's own player is prompted and at least
// two actions exist.
void GameLogic::UndoMove(model::Match& match, const LocalMatchHost& host) {
  // Guarded on the prompt first: a finished match has none.
  if (!match.isLocalMatch || !match.matchActionPrompt || match.matchEndDate) return;
  if (match.matchActionPrompt->promptPlayerID != host.ownPlayerID) return;
  if (!match.matchActions || match.matchActions->size() < 2) return;
  // The seat whose prompt comes back; without it the undo could not end on a turn.
  const auto own = PlayerAt(match, host.ownSeat);
  if (!own) return;
  auto& actions = *match.matchActions;

  // Decode every board undo steps through before changing anything, so that a stored
  // text that does not decode leaves the match as it was.
  // boards[i]: the position once i + 1 actions are gone, the start position when none is left.
  const std::size_t n = actions.size();
  std::vector<Board> boards;
  for (std::size_t i = 0; i < 2; ++i) {
    // With 5 actions the two boards come from actions[3] and actions[2]. With 2 actions they come
    // from actions[0] and the initial board text.
    const std::size_t remaining = n - 1 - i;
    std::optional<Board> board;
    if (remaining > 0) {
      if (const auto& action = actions[remaining - 1]) board = BoardOf(*action);
    } else {
      board = DecodeBoard(match.initialMatchBoardJson);
    }
    if (!board) return;
    boards.push_back(std::move(*board));
  }

  for (std::size_t i = 0; i < 2; ++i) {
    const auto action = actions.back();
    if (action) {
      if (action->responseMove && action->responseMove->to) {
        // The piece is looked up on the board as it stood after this action, so this must come
        // before the board is replaced.
        if (const auto piece = match.GetPiece(*action->responseMove->to)) piece->PieceUndoMove();
      }
      // The counterpart of the raise in processMove: it lowers the count under the key of this
      // action's seat and board.
      match.UpdateBoardStateCount(ConvertBoardToString(action->responseActionPlayerSeat, action->responseMatchBoard),
                                  -1);
    }
    actions.pop_back();
    match.matchBoard = std::move(boards[i]);
  }

  // The action now last goes along, so an en passant that was open at that point is offered again.
  UpdateAndGetMoves(match, *own, actions.empty() ? nullptr : actions.back().get());
  if (host.boardReset) host.boardReset(match);
}

// Returns false with nothing changed when the match is not local, has no actions yet, is finished,
// or lacks a readable start board or a white player. Both are fetched before the first change for
// that reason.
bool GameLogic::RestartMatch(model::Match& match, const LocalMatchHost& host) {
  if (!match.isLocalMatch || !match.matchActions || match.matchActions->empty() || match.matchEndDate) return false;
  auto board = DecodeBoard(match.initialMatchBoardJson);
  const auto white = PlayerAt(match, match.matchWhiteSeat);
  if (!board || !white) return false;

  // The list is emptied but stays in place, so the next response is numbered 1 again.
  match.matchActions->clear();
  match.matchBoard = std::move(*board);
  for (std::size_t x = 0; x < std::min<std::size_t>(8, match.matchBoard->size()); ++x) {
    auto& column = (*match.matchBoard)[x];
    for (std::size_t y = 0; y < std::min<std::size_t>(8, column.size()); ++y)
      if (column[y]) column[y]->pieceMovesMade = 0;
  }
  // Old counts must go too, or positions from the abandoned game would add to the repetition count
  // of the new one.
  match.boardStateCount.emplace();

  // White is prompted first, and the null response means that no last move exists.
  UpdateAndGetMoves(match, *white, nullptr);
  if (host.boardReset) host.boardReset(match);
  return true;
}

}  // namespace match
