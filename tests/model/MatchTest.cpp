/*
 * Checks how a Match takes in server replies and moves, answers board and seat questions, reports
 * its result, and is built from a table or from JSON. Two helpers give the usual starting states:
 * an empty board for moves, and a two-player server match with some recorded actions for replies.
 * Tests change the match through UpdateMatch or UpdateMove and then compare its public fields,
 * often by pointer, to show that the same piece or player is meant. Decoded matches lack the lists
 * and players that a constructed one holds, so several tests repeat an operation on both kinds.
 */
#include "model/Match.h"

#include <gtest/gtest.h>

#include "model/Table.h"
#include "model/codec/JsonUtil.h"

namespace model {
namespace {

using Pos = Piece::PiecePosition;

// The outer index is x and the inner one y, so GetPiece(4, 6) looks at matchBoard[4][6].
Ref<Match> EmptyBoardMatch() {
  auto match = std::make_shared<Match>();
  match->matchBoard = Board(8, std::vector<Ref<Piece>>(8));
  return match;
}

// SetPiece without coordinates uses the piece's own. The returned pointer is the one on the board,
// so a test can follow it from square to square.
Ref<Piece> Put(Match& match, Piece::PieceType type, bool white, int x, int y) {
  auto piece = std::make_shared<Piece>(white, type, x, y);
  match.SetPiece(piece);
  return piece;
}

// The countdown of 4200 differs from the 0 of a fresh MatchPlayer, which makes it visible which
// seat received it. A count of -1 means that no number of actions to keep was given.
Ref<ResponseMatchAction> Action(const char* action, int seat = 0, int count = -1) {
  auto reply = std::make_shared<ResponseMatchAction>();
  reply->responseActionAction = action;
  reply->responseActionPlayerSeat = seat;
  reply->responseMatchActionsCount = count;
  reply->responsePlayerCountdownRemaining = 4200;
  reply->responseMatchBoard = Board(8, std::vector<Ref<Piece>>(8));
  reply->responseMatchActionPrompt = std::make_shared<MatchActionPrompt>();
  return reply;
}

// Relies on Match's constructor to supply matchPlayers and matchActions; a Match decoded from JSON
// would have neither. The match must be marked as not local, because a local one does not record
// MOVE replies.
Ref<Match> ServerMatchWithActions(std::size_t count) {
  auto match = std::make_shared<Match>();
  match->isLocalMatch = false;
  (*match->matchPlayers)[0] = std::make_shared<MatchPlayer>();
  (*match->matchPlayers)[1] = std::make_shared<MatchPlayer>();
  for (std::size_t i = 0; i < count; ++i) match->matchActions->push_back(Action("MOVE"));
  return match;
}

TEST(Match, UndoKeepsTheFirstNActions) {
  struct Case {
    int count;
    std::size_t expected;
  };
  // With five actions, a count of 3 keeps three and 0 clears the list. A count of 7 is more than
  // there are and changes nothing, as does -1.
  for (const auto& c : {Case{0, 0}, Case{3, 3}, Case{7, 5}, Case{5, 5}, Case{-1, 5}}) {
    auto match = ServerMatchWithActions(5);
    // Keeping the first pointer proves that actions are dropped from the end of the list and not
    // from its start.
    const auto first = (*match->matchActions)[0];
    match->UpdateMatch(Action("UNDO", 0, c.count));
    EXPECT_EQ(match->matchActions->size(), c.expected) << c.count;
    if (c.expected > 0) {
      EXPECT_EQ((*match->matchActions)[0], first);
    }
  }
}

TEST(Match, MoveIsRecordedOnlyForServerMatches) {
  for (const bool local : {false, true}) {
    auto match = ServerMatchWithActions(1);
    match->isLocalMatch = local;
    auto action = Action("MOVE", 1);
    match->UpdateMatch(action);
    // A local match skips only the recording: board, prompt and countdown are still taken from the
    // reply.
    EXPECT_EQ(match->matchActions->size(), local ? 1u : 2u);
    EXPECT_EQ(match->matchBoard, action->responseMatchBoard);
    EXPECT_EQ(match->matchActionPrompt, action->responseMatchActionPrompt);
    // Only the seat named in the reply gets the countdown.
    EXPECT_EQ((*match->matchPlayers)[1]->matchPlayerCountdownRemaining, 4200);
    EXPECT_EQ((*match->matchPlayers)[0]->matchPlayerCountdownRemaining, 0);
  }
}

TEST(Match, UpdateMatchToleratesMissingParts) {
  // Seat 0 is present but its player is null, so there is nobody to give the countdown to, while
  // the action must still be recorded.
  auto read = JsonUtil::FromJson<Match>(R"({"matchPlayers":{"0":null}})");
  ASSERT_TRUE(read);
  ASSERT_FALSE(read->matchActions);  // no key, no list
  read->UpdateMatch(Action("MOVE", 0));
  ASSERT_TRUE(read->matchActions);
  EXPECT_EQ(read->matchActions->size(), 1u);
  auto undoOnNull = JsonUtil::FromJson<Match>("{}");
  // Seat 3 does not exist and neither does the action list; after the undo the list is empty
  // rather than null.
  undoOnNull->UpdateMatch(Action("UNDO", 3, 0));
  ASSERT_TRUE(undoOnNull->matchActions);
  EXPECT_TRUE(undoOnNull->matchActions->empty());
  auto unchanged = ServerMatchWithActions(2);
  unchanged->UpdateMatch(nullptr);
  EXPECT_EQ(unchanged->matchActions->size(), 2u);
}

TEST(Match, UpdateMoveMovesPiecesOnTheBoard) {
  auto match = EmptyBoardMatch();
  auto pawn = Put(*match, Piece::PieceType::PAWN, true, 4, 6);
  Put(*match, Piece::PieceType::ROOK, false, 5, 7);
  // The positions are origin, target and captured square. Here the pawn captures on its target, so
  // the last two are equal.
  MatchMove move(MatchMove::MoveType::PROMOTION, Pos{4, 6}, Pos{5, 7}, Pos{5, 7}, std::nullopt);
  match->UpdateMove(&move, "QUEEN");
  EXPECT_FALSE(match->GetPiece(4, 6));
  // Promotion changes the type of the existing piece in place, so pointers held elsewhere stay
  // valid and its move count carries on.
  ASSERT_EQ(match->GetPiece(5, 7), pawn);
  EXPECT_EQ(pawn->pieceType, "QUEEN");
  EXPECT_EQ(pawn->pieceMovesMade, 1);
  EXPECT_EQ(pawn->pieceX, 5);
  EXPECT_EQ(pawn->pieceY, 7);
}

TEST(Match, UpdateMoveCastlingAndEdgeCases) {
  auto match = EmptyBoardMatch();
  auto king = Put(*match, Piece::PieceType::KING, true, 4, 0);
  auto rook = Put(*match, Piece::PieceType::ROOK, true, 7, 0);
  // The king goes from x 4 to 6, and the second pair of positions takes the rook from 7 to 5.
  MatchMove castle(MatchMove::MoveType::CASTLING, Pos{4, 0}, Pos{6, 0}, Pos{7, 0}, Pos{5, 0}, std::nullopt);
  match->UpdateMove(&castle, std::nullopt);
  EXPECT_EQ(match->GetPiece(6, 0), king);
  EXPECT_EQ(match->GetPiece(5, 0), rook);
  EXPECT_EQ(rook->pieceMovesMade, 1);
  EXPECT_FALSE(match->GetPiece(7, 0));

  // Rook square without its target: the king moves alone.
  MatchMove half(MatchMove::MoveType::CASTLING, Pos{6, 0}, Pos{7, 0}, Pos{5, 0}, std::nullopt, std::nullopt);
  match->UpdateMove(&half, std::nullopt);
  EXPECT_EQ(match->GetPiece(7, 0), king);
  EXPECT_EQ(match->GetPiece(5, 0), rook);

  // From an empty square: the target is emptied.
  MatchMove fromEmpty(MatchMove::MoveType::NORMAL, Pos{0, 0}, Pos{5, 0}, std::nullopt);
  // The rook left on (5, 0) disappears, and the promotion type must be ignored because no piece is
  // moving.
  match->UpdateMove(&fromEmpty, "QUEEN");
  EXPECT_FALSE(match->GetPiece(5, 0));

  // En passant: the passed pawn's square is emptied, not the target.
  auto pawn = Put(*match, Piece::PieceType::PAWN, true, 4, 4);
  Put(*match, Piece::PieceType::PAWN, false, 3, 4);
  MatchMove passant(MatchMove::MoveType::ENPASSANT, Pos{4, 4}, Pos{3, 5}, Pos{3, 4}, std::nullopt);
  // The pawn goes from (4, 4) to (3, 5), while the captured pawn stood beside it on (3, 4).
  match->UpdateMove(&passant, std::nullopt);
  EXPECT_EQ(match->GetPiece(3, 5), pawn);
  EXPECT_FALSE(match->GetPiece(3, 4));

  // Squares off the board are skipped.
  MatchMove off(MatchMove::MoveType::NORMAL, Pos{3, 5}, Pos{9, 5}, Pos{-1, 2}, std::nullopt);
  // The origin is on the board and is still emptied, so a piece sent to x 9 is simply gone from
  // the board.
  match->UpdateMove(&off, std::nullopt);
  EXPECT_FALSE(match->GetPiece(3, 5));
  // A null move must return without touching the board; the test passes if nothing crashes.
  match->UpdateMove(nullptr, std::nullopt);
}

TEST(Match, BoardBounds) {
  auto match = EmptyBoardMatch();
  auto knight = Put(*match, Piece::PieceType::KNIGHT, false, 0, 0);
  // Each pair is one step outside on one axis only, covering both ends of both axes.
  for (const auto& [x, y] : {std::pair{-1, 0}, {8, 0}, {0, -1}, {0, 8}}) {
    EXPECT_FALSE(match->GetPiece(x, y));
    match->SetPiece(knight, x, y);
    // A refused SetPiece must leave the piece's own coordinates alone, or piece and board would
    // disagree.
    EXPECT_EQ(knight->pieceX, 0);
  }
  EXPECT_EQ(match->GetPiece(Pos{0, 0}), knight);
  (*match->matchBoard)[2].resize(3);  // a short column
  // y 5 would fit a full board but lies past this column's three entries, so the bound must come
  // from the column itself.
  EXPECT_FALSE(match->GetPiece(2, 5));
  EXPECT_FALSE(Match().GetPiece(0, 0));
  // The filter takes a reference, so empty squares have to be skipped before it is called.
  const auto black = match->GetValidPieces([](const Piece& p) { return !p.pieceWhite; });
  ASSERT_EQ(black.size(), 1u);
  EXPECT_EQ(black[0], knight);
}

TEST(Match, SeatArithmetic) {
  auto match = ServerMatchWithActions(0);
  // Both functions wrap around the number of seats: with two players, offset 1 from seat 1 gives
  // 0, and with four, offset -1 from seat 3 gives 2.
  EXPECT_EQ(match->GetRelativeSeat(1, 1), 0);
  EXPECT_EQ(match->GetRelativeSeat(1, 0), 1);
  EXPECT_EQ(match->GetOffsetSeat(1, 1), 0);
  EXPECT_EQ(match->GetOffsetSeat(0, 1), 1);
  EXPECT_EQ(Match::GetRelativeSeat(2, 0, 4), 2);
  EXPECT_EQ(Match::GetOffsetSeat(3, -1, 4), 2);
  // Without players there is nothing to wrap around, so the answer is -1 instead of a division by
  // zero. The same holds for an explicit count of 0 and for a null player map.
  EXPECT_EQ(Match().GetRelativeSeat(0, 1), -1);
  EXPECT_EQ(Match::GetOffsetSeat(0, 1, 0), -1);
  EXPECT_EQ(JsonUtil::FromJson<Match>("{}")->GetOffsetSeat(0, 1), -1);
}

TEST(Match, ResultsAreReadFromSeatZero) {
  struct Case {
    const char* result;
    const char* state;
    int winner;
    int loser;
  };
  // Only seat 0's result is set. LOSER there makes seat 1 the winner, and for a draw or stalemate
  // both GetWinner and GetLoser return seat 0, so callers must check the state first.
  const Case cases[] = {
      {"TIMEOUTWINNER", "CHECKMATE", 0, 1}, {"WINNER", "CHECKMATE", 0, 1}, {"LOSER", "CHECKMATE", 1, 0},
      {"TIMEOUTLOSER", "CHECKMATE", 1, 0},  {"STALEMATE", "STALEMATE", 0, 0}, {"DRAW", "DRAW", 0, 0},
  };
  for (const auto& c : cases) {
    auto match = ServerMatchWithActions(0);
    (*match->matchPlayers)[0]->matchPlayerScore->matchPlayerResult = c.result;
    EXPECT_EQ(match->GetMatchResultState(), c.state) << c.result;
    EXPECT_EQ(match->GetWinner(), (*match->matchPlayers)[c.winner]) << c.result;
    EXPECT_EQ(match->GetLoser(), (*match->matchPlayers)[c.loser]) << c.result;
  }
  auto noScore = ServerMatchWithActions(0);
  (*noScore->matchPlayers)[0]->matchPlayerScore = nullptr;
  EXPECT_FALSE(noScore->GetMatchResultState());
  EXPECT_FALSE(noScore->GetWinner());
  EXPECT_FALSE(noScore->GetLoser());
  auto noResult = ServerMatchWithActions(0);
  // A score without a result still reads as CHECKMATE, so this state alone does not show that the
  // match has ended.
  EXPECT_EQ(noResult->GetMatchResultState(), "CHECKMATE");
}

Table LocalTable() {
  auto lobby = std::make_shared<Lobby>();
  lobby->lobbyType = "BOT";
  lobby->lobbyID = "bot-1";
  Table table(lobby);
  auto self = std::make_shared<Player>();
  self->_id = "me";
  self->playerName = "Me";
  self->playerLevel = 7;
  self->playerSelectedPieceSkin = "Classic";
  // The human is added first and the bot second, matching seats 0 and 1 in the matches built from
  // this table.
  table.addPlayer(self);
  table.addPlayer(std::make_shared<Player>(Text("Whiskers")));
  return table;
}

TEST(Match, LocalMatchFromTable) {
  const Table table = LocalTable();
  struct Case {
    int color;
    int whiteSeat;
  };
  // Colour 1 gives white to seat 0 and 2 gives it to seat 1; the out-of-range 5 behaves like 2.
  // Colour 0 is tried separately below because its outcome varies.
  for (const auto& c : {Case{1, 0}, Case{2, 1}, Case{5, 1}}) {
    const Match match(table, "me", "EASY", c.color);
    EXPECT_EQ(match.matchWhiteSeat, c.whiteSeat);
    const auto& me = match.matchPlayers->at(0);
    const auto& bot = match.matchPlayers->at(1);
    EXPECT_EQ(me->matchPlayerWhite, c.whiteSeat == 0);
    EXPECT_FALSE(me->matchPlayerBot);
    EXPECT_EQ(bot->matchPlayerWhite, c.whiteSeat == 1);
    EXPECT_TRUE(bot->matchPlayerBot);
    EXPECT_EQ(me->matchPlayerName, "Me");
    EXPECT_EQ(me->matchPlayerLevel, 7);
    EXPECT_EQ(me->matchPlayerSelectedPieceSkin, "Classic");
    EXPECT_EQ(bot->matchPlayerID, "BOT");
    EXPECT_EQ(bot->matchPlayerSeat, 1);
    ASSERT_TRUE(me->matchPlayerScore);
    EXPECT_FALSE(me->matchPlayerScore->matchPlayerResult);
    // Seats are looked up by player ID, here the bot's.
    EXPECT_EQ(match.matchPlayerSeats->at("BOT"), 1);
    EXPECT_EQ(match.matchLobbyType, "BOT");
    EXPECT_EQ(match.matchLobbyID, "bot-1");
    EXPECT_TRUE(match.isLocalMatch);
    EXPECT_TRUE(match.matchActions->empty());
    EXPECT_TRUE(match.matchCreatedDate);
  }
  bool seen[2] = {false, false};
  // Colour 0 picks a seat at random. The loop stops once both have been seen; with an even pick,
  // 200 tries would miss one seat with a chance of 2 in 2^200.
  for (int i = 0; i < 200 && !(seen[0] && seen[1]); ++i) {
    const int seat = Match(table, "me", "EASY", 0).matchWhiteSeat;
    ASSERT_TRUE(seat == 0 || seat == 1);
    seen[seat] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}

TEST(Match, BoardStateCount) {
  Match match;
  match.UpdateBoardStateCount("a", 1);
  match.UpdateBoardStateCount("a", 1);
  // The first count for a key is stored as given, even when negative.
  match.UpdateBoardStateCount("b", -2);
  EXPECT_EQ(match.boardStateCount->at("a"), 2);
  EXPECT_EQ(match.boardStateCount->at("b"), -2);
  // Later changes stop at zero: 2 - 5 would be -3, and 0 is stored.
  match.UpdateBoardStateCount("a", -5);
  EXPECT_EQ(match.boardStateCount->at("a"), 0);
}

TEST(Match, DecodedMatchTakesNoConstructorDefaults) {
  const auto match = JsonUtil::FromJson<Match>(R"({"_id":"m1","matchBoard":[[null,{"pieceType":"KING"}]]})");
  ASSERT_TRUE(match);
  EXPECT_EQ(match->matchWhiteSeat, 0);
  EXPECT_FALSE(match->isLocalMatch);
  EXPECT_FALSE(match->matchPlayers);
  EXPECT_FALSE(match->matchCreatedDate);
  EXPECT_EQ(match->GetPiece(0, 1)->pieceType, "KING");
  const auto reply = JsonUtil::FromJson<ResponseMatchAction>("{}");
  EXPECT_EQ(reply->responseActionPlayerSeat, 0);
  // A missing count reads as 0 and not as -1, and UpdateMatch takes 0 in an UNDO to mean that no
  // action is kept.
  EXPECT_EQ(reply->responseMatchActionsCount, 0);
  const auto player = JsonUtil::FromJson<MatchPlayer>("{}");
  EXPECT_FALSE(player->matchPlayerScore);
  EXPECT_FALSE(player->matchPlayerWhite);
  EXPECT_EQ(player->matchPlayerSeat, 0);
}

TEST(Match, WritesEveryFieldInOrder) {
  // Starting from a decoded empty object keeps the constructor's date and lists out of the text.
  // The comparison is exact, so adding, renaming or moving a field of Match changes it.
  const auto text = JsonUtil::ToJson(*JsonUtil::FromJson<Match>("{}"));
  EXPECT_EQ(text,
            R"({"isLocalMatch":false,"initialMatchBoardJson":null,"boardStateCount":null,"_id":null,)"
            R"("matchLobbyType":null,"matchLobbyID":null,"matchTableID":null,"matchCreatedDate":null,)"
            R"("matchUpdatedDate":null,"matchEndDate":null,"matchSequence":0,"matchBoard":null,)"
            R"("matchPlayerSeats":null,"matchPlayers":null,"matchActions":null,"matchActionPrompt":null,)"
            R"("matchTimeoutRequest":null,"matchWhiteSeat":0,"matchSeed":0,"matchSeedModified":false,)"
            R"("matchPreset":false})");
}

TEST(Match, FromDataRoundTrip) {
  auto match = EmptyBoardMatch();
  match->_id = "m-7";
  // The size is 2^53 + 1, which a double cannot hold, so the seed must stay an integer all the
  // way.
  match->matchSeed = -9007199254740993;
  Put(*match, Piece::PieceType::QUEEN, true, 3, 0);
  auto action = Action("MOVE");
  // A nested object is written with the _class it holds, so it has to be set here to be found
  // again after reading.
  action->_class = std::string(ResponseMatchAction::kTypeName);
  match->matchActions->push_back(action);
  match->matchTimeoutRequest = std::make_shared<RequestMatchAction>(Text("m-7"), Text("p"), Text("TIMEOUT"), -1,
                                                                    std::nullopt);
  const auto data = JsonUtil::CompressJsonAsString(*match);
  const auto back = Match::FromData(data);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->matchSeed, match->matchSeed);
  // Decoding creates new pieces, so they are compared by value and not by pointer.
  EXPECT_EQ(*back->GetPiece(3, 0), *match->GetPiece(3, 0));
  EXPECT_EQ(back->matchActions->at(0)->_class, ResponseMatchAction::kTypeName);
  EXPECT_EQ(back->matchTimeoutRequest->requestMoveIndex, -1);
  EXPECT_EQ(JsonUtil::ToJson(*back), JsonUtil::ToJson(*match));
  // Absent data gives a null match, whereas RequestMessage::FromData throws.
  EXPECT_FALSE(Match::FromData(std::nullopt));
}

TEST(Match, LocalRefereeReplies) {
  RequestMatchAction request(Text("m"), Text("p"), Text("MOVE"), 2, std::nullopt);
  MatchPlayer mover;
  mover.matchPlayerSeat = 1;
  Board board(8, std::vector<Ref<Piece>>(8));
  board[0][1] = std::make_shared<Piece>(true, Piece::PieceType::PAWN, 0, 1);
  // The board is reported as passed in: the move goes to (0, 3), yet the pawn is still found on
  // (0, 1) below, so the caller must apply the move first.
  const ResponseMatchAction ok(request, &mover, MatchMove::GetBotMove({0, 1}, {0, 3}), std::nullopt, board);
  EXPECT_EQ(ok.responseStatus, "SUCCESS");
  EXPECT_EQ(ok.requestID, request.requestID);
  EXPECT_EQ(ok.responseActionPlayerSeat, 1);
  EXPECT_EQ(ok.responseMatchActionsCount, -1);
  EXPECT_FALSE(ok._class);
  EXPECT_FALSE(ok.responseID);
  // The position is not in the field that server replies use; readers of a local reply get it from
  // MatchBoard().
  EXPECT_FALSE(ok.responseMatchBoard);
  const auto parsed = ok.MatchBoard();
  ASSERT_TRUE(parsed);
  EXPECT_EQ((*parsed)[0][1]->pieceType, "PAWN");
  // A null player is reported as seat -1, and a null move is accepted.
  const ResponseMatchAction noPlayer(request, nullptr, nullptr, std::nullopt, board);
  EXPECT_EQ(noPlayer.responseActionPlayerSeat, -1);
  // An error reply carries the status and the request's ID, but neither an action nor a board.
  const ResponseMatchAction error(Text("ERR_INVALID_MOVE"), request);
  EXPECT_EQ(error.responseStatus, "ERR_INVALID_MOVE");
  EXPECT_EQ(error.requestID, request.requestID);
  EXPECT_FALSE(error.responseActionAction);
  EXPECT_FALSE(error.MatchBoard());
}

}  // namespace
}  // namespace model
