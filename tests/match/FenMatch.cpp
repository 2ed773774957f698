/*
 * Turns a parsed FEN into a match record with two seated players, and counts the leaves of the
 * move tree on such a record. Build makes the server-style record that the count needs, because
 * there the generator leaves the match alone; BuildLocal adds the start position and the first
 * prompt on top of it. The count plays each move on the one shared board and takes it back by
 * hand, so the match ends as it began.
 */
#include "FenMatch.h"

#include <array>

#include "match/rules/GameLogic.h"
#include "model/codec/JsonUtil.h"

namespace match::test {
namespace {

using model::Piece;

Piece::PieceType TypeOf(match::PieceKind kind) {
  switch (kind) {
    case match::PieceKind::Knight: return Piece::PieceType::KNIGHT;
    case match::PieceKind::Bishop: return Piece::PieceType::BISHOP;
    case match::PieceKind::Rook: return Piece::PieceType::ROOK;
    case match::PieceKind::Queen: return Piece::PieceType::QUEEN;
    case match::PieceKind::King: return Piece::PieceType::KING;
    default: return Piece::PieceType::PAWN;
  }
}

model::Ref<model::MatchPlayer> Seat(int seat, bool white, const char* id, bool bot) {
  auto p = std::make_shared<model::MatchPlayer>();
  p->matchPlayerID = id;
  p->matchPlayerSeat = seat;
  p->matchPlayerWhite = white;
  p->matchPlayerBot = bot;
  p->matchPlayerName = id;
  return p;
}

}  // namespace

// For text that does not parse, the result has null players as well as a null match, so callers
// must test match before calling ToMove or RecordPerft.
FenMatch FenMatch::Build(const std::string& fen) {
  FenMatch out;
  const auto pos = FenPosition::Parse(fen);
  if (!pos) return out;
  auto m = std::make_shared<model::Match>();
  m->isLocalMatch = false;
  m->matchBoard = model::Board(8, std::vector<model::Ref<Piece>>(8));
  for (const auto& p : pos->pieces) {
    auto piece = std::make_shared<Piece>(p.white, TypeOf(p.kind), p.square.x, p.square.y);
    // The move count is what carries castling rights into the record: a king or rook without them
    // gets 1 and so counts as moved.
    piece->pieceMovesMade = p.unmoved ? 0 : 1;
    m->SetPiece(piece);
  }
  out.white = Seat(0, true, "PLAYER", false);
  out.black = Seat(1, false, "BOT", true);
  (*m->matchPlayers)[0] = out.white;
  (*m->matchPlayers)[1] = out.black;
  (*m->matchPlayerSeats)["PLAYER"] = 0;
  (*m->matchPlayerSeats)["BOT"] = 1;
  m->matchWhiteSeat = 0;
  out.whiteToMove = pos->whiteToMove;
  if (pos->lastMove) {
    out.previous = std::make_shared<model::ResponseMatchAction>();
    out.previous->responseActionAction = "MOVE";
    // The double step was made by the side that is not to move now, so with white to move it
    // belongs to seat 1.
    out.previous->responseActionPlayerSeat = pos->whiteToMove ? 1 : 0;
    out.previous->responseMove = std::make_shared<model::MatchMove>(
        model::MatchMove::MoveType::NORMAL, Piece::PiecePosition{pos->lastMove->from.x, pos->lastMove->from.y},
        Piece::PiecePosition{pos->lastMove->to.x, pos->lastMove->to.y}, std::nullopt);
  }
  out.match = std::move(m);
  return out;
}

FenMatch FenMatch::BuildLocal(const std::string& fen) {
  FenMatch out = Build(fen);
  if (!out.match) return out;
  out.match->isLocalMatch = true;
  // The board is saved before the first prompt is made, since restarting a match needs this text
  // to get back to the start.
  out.match->initialMatchBoardJson = model::JsonUtil::ToJson(out.match->matchBoard);
  match::GameLogic::UpdateAndGetMoves(*out.match, out.ToMove(), out.previous.get());
  return out;
}

std::uint64_t RecordPerft(model::Match& match, const model::MatchPlayer& white, const model::MatchPlayer& black,
                          bool whiteToMove, const model::ResponseMatchAction* previous, int depth) {
  const auto lists = match::GameLogic::UpdateAndGetMoves(match, whiteToMove ? white : black, previous);
  std::uint64_t nodes = 0;
  static const std::array<model::Text, 4> kPromotions{"QUEEN", "ROOK", "BISHOP", "KNIGHT"};
  for (const auto& move : lists.first) {
    const bool promotes = move->moveType == "PROMOTION";
    // The last level is counted from the list without playing it, so the opening at depth 1 gives
    // 20. A depth of 0 or less gives the same count as 1.
    if (depth <= 1) {
      nodes += promotes ? 4 : 1;
      continue;
    }
    // Everything UpdateMove touches, to put back afterwards.
    struct Saved {
      Piece::PiecePosition square;
      model::Ref<Piece> piece;
    };
    // At most five squares change. The from square goes in first, so saved[0] holds the mover. A
    // plain capture lists its target twice, as to and as captured, which is harmless because both
    // entries hold the same piece.
    std::array<Saved, 5> saved{};
    int count = 0;
    for (const auto* sq : {&move->from, &move->to, &move->captured, &move->castleFrom, &move->castleTo})
      if (*sq) saved[count++] = {**sq, match.GetPiece(**sq)};
    const auto mover = saved[0].piece;
    // A promotion changes the type of the pawn object itself, so putting the object back on its
    // square is not enough; its type must be restored before the next of the four pieces is tried.
    const model::Text moverType = mover ? mover->pieceType : model::Text{};
    const auto rook = move->castleFrom ? match.GetPiece(*move->castleFrom) : nullptr;

    model::ResponseMatchAction action;
    // The next level gets this move as the previous action, which is how a double step opens en
    // passant for the reply.
    action.responseMove = move;
    for (std::size_t p = 0; p < (promotes ? kPromotions.size() : 1); ++p) {
      match.UpdateMove(move.get(), promotes ? kPromotions[p] : model::Text{});
      nodes += RecordPerft(match, white, black, !whiteToMove, &action, depth - 1);
      if (mover) {
        mover->pieceType = moverType;
        mover->PieceUndoMove();
      }
      if (rook) rook->PieceUndoMove();
      // All squares are emptied before any piece returns. Clearing and placing square by square
      // would let the second entry of a repeated square wipe a piece, and squares that were empty
      // before the move must end empty.
      for (int i = count; i-- > 0;) match.SetPiece(nullptr, saved[i].square);
      for (int i = count; i-- > 0;)
        if (saved[i].piece) match.SetPiece(saved[i].piece, saved[i].square);
    }
  }
  return nodes;
}

std::uint64_t RecordPerft(const FenMatch& position, int depth) {
  return RecordPerft(*position.match, *position.white, *position.black, position.whiteToMove,
                     position.previous.get(), depth);
}

}  // namespace match::test
