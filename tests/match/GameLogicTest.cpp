// The referee on match records: prompts, replies, repetition, the end of a match,
// refused requests, undo and restart.
#include "match/rules/GameLogic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "FenMatch.h"
#include "model/codec/JsonUtil.h"

namespace match {
namespace {

using model::Match;
using model::MatchMove;
using model::Ref;
using model::RequestMatchAction;
using model::ResponseMatchAction;
using test::FenMatch;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Position = GameLogic::Position;

// Squares count from zero, so {4, 3} becomes "e4"; a square that is not set becomes "-".
std::string Name(const std::optional<Position>& p) {
  return p ? std::string{static_cast<char>('a' + p->x), static_cast<char>('1' + p->y)} : "-";
}
// Names a move by its two squares only. A promotion therefore has one name, such as "a7a8",
// whatever piece is chosen, and a castling move goes by the king's squares.
std::string Name(const MatchMove& m) { return Name(m.from) + Name(m.to); }

// Keeps the order of the list, because a request picks its move by index and the tests rely on
// that order. A list that is not set gives no names.
std::vector<std::string> Names(const model::List<Ref<MatchMove>>& moves) {
  std::vector<std::string> out;
  if (moves)
    for (const auto& m : *moves) out.push_back(Name(*m));
  return out;
}

// The reverse of Name for a set square: "e4" gives {4, 3}. The text must have at least two
// characters, as nothing is checked.
Position Sq(const char* name) { return {name[0] - 'a', name[1] - '1'}; }

// Needs a prompt on the match. A move that is not offered is reported as a failure but the test
// runs on, and the index returned is then one past the list: the player's request is refused,
// while the engine's seat would play some other move.
int IndexOf(const Match& match, const std::string& move) {
  const auto names = Names(match.matchActionPrompt->promptAvailableMoves);
  const auto it = std::find(names.begin(), names.end(), move);
  EXPECT_NE(it, names.end()) << move;
  return static_cast<int>(it - names.begin());
}

RequestMatchAction Request(int index, model::Text promotion = std::nullopt, model::Text action = "MOVE") {
  return RequestMatchAction("match", std::nullopt, std::move(action), index, std::move(promotion));
}

// Plays for whichever side the current prompt belongs to, the engine's seat included, so a test
// can script both sides. The index is looked up afresh each time because every successful move
// replaces the prompt.
Ref<ResponseMatchAction> Play(Match& match, const std::string& move, model::Text promotion = std::nullopt) {
  return GameLogic::processRequestMatchAction(match, Request(IndexOf(match, move), std::move(promotion)));
}

// Everything a refused request must leave alone.
std::string Snapshot(const Match& match) { return model::JsonUtil::ToJson(match); }

TEST(GameLogic, LocalPromptForOpeningPosition) {
  const auto pos = FenMatch::BuildLocal(test::kStartFen);
  const auto& prompt = pos.match->matchActionPrompt;
  ASSERT_TRUE(prompt);
  // The exact order matters here, not just the set: moves come by file of the from square, then by
  // target, and the index in a request counts along this list. "e2e4" stands at index 11.
  EXPECT_THAT(Names(prompt->promptAvailableMoves),
              ElementsAre("a2a3", "a2a4", "b1a3", "b1c3", "b2b3", "b2b4", "c2c3", "c2c4", "d2d3", "d2d4", "e2e3",
                          "e2e4", "f2f3", "f2f4", "g1f3", "g1h3", "g2g3", "g2g4", "h2h3", "h2h4"));
  EXPECT_THAT(*prompt->promptThreatenedMoves, IsEmpty());
  EXPECT_EQ(prompt->promptCheck, 0);
  EXPECT_EQ(prompt->promptPlayerSeat, 0);
  EXPECT_EQ(prompt->promptPlayerID, "PLAYER");
  EXPECT_FALSE(prompt->promptPlayerBot);
  EXPECT_FALSE(prompt->promptID);
  EXPECT_FALSE(prompt->promptTimeoutDate);
  const auto& first = *(*prompt->promptAvailableMoves)[0];
  EXPECT_EQ(first.moveType, "NORMAL");
  EXPECT_FALSE(first.captured);
  EXPECT_THAT(*first.threateningPositions, IsEmpty());
}

TEST(GameLogic, MoveRecordsCarryKindAndSquares) {
  const auto pos = FenMatch::BuildLocal("1n2k3/P7/8/3pP3/8/8/8/R3K2R w KQ d6 0 1");
  const auto& moves = *pos.match->matchActionPrompt->promptAvailableMoves;
  // Gives null when the move is not in the list, so a missing move has to be caught by an
  // assertion before its fields are read.
  auto find = [&](const char* name) {
    auto it = std::find_if(moves.begin(), moves.end(), [&](const auto& m) { return Name(*m) == name; });
    return it == moves.end() ? nullptr : *it;
  };
  ASSERT_TRUE(find("a7b8"));
  EXPECT_EQ(find("a7b8")->moveType, "PROMOTION");
  EXPECT_EQ(find("a7b8")->captured, Sq("b8"));
  EXPECT_EQ(find("e5d6")->moveType, "ENPASSANT");
  // En passant is the one capture here whose victim is not on the target square: the pawn lands on
  // d6 but takes the one on d5, which is why a move records the captured square separately.
  EXPECT_EQ(find("e5d6")->captured, Sq("d5"));
  const auto castle = find("e1g1");
  ASSERT_TRUE(castle);
  EXPECT_EQ(castle->moveType, "CASTLING");
  EXPECT_EQ(castle->castleFrom, Sq("h1"));
  EXPECT_EQ(castle->castleTo, Sq("f1"));
  EXPECT_FALSE(castle->captured);
}

// One position and the number of pieces giving check to the side to move. The name becomes part of
// the test's name, so it must be unique and made of letters, digits and underscores.
struct CheckCase {
  const char* name;
  const char* fen;
  int check;
};

class PromptCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(PromptCheck, CountsCheckingPieces) {
  const auto pos = FenMatch::BuildLocal(GetParam().fen);
  ASSERT_TRUE(pos.match->matchActionPrompt);
  EXPECT_EQ(pos.match->matchActionPrompt->promptCheck, GetParam().check);
}

INSTANTIATE_TEST_SUITE_P(GameLogic, PromptCheck,
                         ::testing::Values(CheckCase{"None", test::kStartFen, 0},
                                           CheckCase{"Rook", "4k3/8/8/8/8/8/8/r3K3 w - - 0 1", 1},
                                           CheckCase{"Knight", "4k3/8/8/8/8/3n4/8/4K3 w - - 0 1", 1},
                                           CheckCase{"Double", "4r1k1/8/8/8/8/5n2/8/4K3 w - - 0 1", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameLogic, EnPassantAnswersCheckByTheDoubleSteppedPawn) {
  // The pawn that just went from g7 to g5 checks the king on h4. The rook on a3 covers g3 and h3,
  // the knight covers g4 and the pawn on f6 guards g5, so taking en passant is the only way out.
  // If the generator missed it, this would be scored as mate.
  const auto pos = FenMatch::BuildLocal("k7/8/5p2/4n1pP/7K/r7/8/8 w - g6 0 2");
  ASSERT_TRUE(pos.match->matchActionPrompt);
  EXPECT_FALSE(pos.match->matchEndDate);
  EXPECT_THAT(Names(pos.match->matchActionPrompt->promptAvailableMoves), ElementsAre("h5g6"));
  EXPECT_EQ(pos.match->matchActionPrompt->promptCheck, 1);
  const auto response = Play(*pos.match, "h5g6");
  ASSERT_TRUE(response->IsResponseSuccess());
  EXPECT_FALSE(pos.match->GetPiece(Sq("g5")));
  EXPECT_EQ(pos.match->GetPiece(Sq("g6"))->pieceType, "PAWN");
}

TEST(GameLogic, CheckmateEndsTheMatchForTheSideToMove) {
  // The rook on a8 holds the back rank and black's own pawns block f7, g7 and h7. Building the
  // local match already asks for the first prompt, so the result is set before any move is played.
  const auto pos = FenMatch::BuildLocal("R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1");
  EXPECT_FALSE(pos.match->matchActionPrompt);
  EXPECT_TRUE(pos.match->matchEndDate);
  EXPECT_EQ(pos.black->matchPlayerScore->matchPlayerResult, "LOSER");
  EXPECT_EQ(pos.white->matchPlayerScore->matchPlayerResult, "WINNER");
}

TEST(GameLogic, StalemateIsADrawForBoth) {
  // The queen and king cover g8, g7 and h7 but nothing attacks h8. Having no move without being in
  // check must give both players the same result, unlike mate.
  const auto pos = FenMatch::BuildLocal("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");
  EXPECT_FALSE(pos.match->matchActionPrompt);
  EXPECT_EQ(pos.black->matchPlayerScore->matchPlayerResult, "STALEMATE");
  EXPECT_EQ(pos.white->matchPlayerScore->matchPlayerResult, "STALEMATE");
}

TEST(GameLogic, SideWithoutKingLoses) {
  // White still has a pawn on e2 that could advance, so the loss comes from the missing king and
  // not from an empty move list.
  const auto pos = FenMatch::BuildLocal("4k3/8/8/8/8/8/4P3/8 w - - 0 1");
  EXPECT_FALSE(pos.match->matchActionPrompt);
  EXPECT_EQ(pos.white->matchPlayerScore->matchPlayerResult, "LOSER");
  EXPECT_EQ(pos.black->matchPlayerScore->matchPlayerResult, "WINNER");
}

TEST(GameLogic, ServerMatchOnlyComputesLists) {
  // This is the mate position from the checkmate test, built as a server match. The move list is
  // just as empty, yet no end date, score or prompt may be written. The perft count depends on
  // this, as it calls the generator on one match again and again.
  const auto pos = FenMatch::Build("R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1");
  const auto before = Snapshot(*pos.match);
  const auto lists = GameLogic::UpdateAndGetMoves(*pos.match, *pos.black, nullptr);
  EXPECT_THAT(lists.first, IsEmpty());
  EXPECT_FALSE(lists.second.empty());
  EXPECT_EQ(Snapshot(*pos.match), before);
}

TEST(GameLogic, MatchEndGivesOppositeResult) {
  auto pos = FenMatch::BuildLocal(test::kStartFen);
  GameLogic::MatchEnd(*pos.match, *pos.white, "WINNER");
  EXPECT_EQ(pos.white->matchPlayerScore->matchPlayerResult, "WINNER");
  EXPECT_EQ(pos.black->matchPlayerScore->matchPlayerResult, "LOSER");
  EXPECT_TRUE(pos.match->matchEndDate);
  EXPECT_FALSE(pos.match->matchActionPrompt);

  // On a server match the same call must do nothing, since there the end is not decided locally.
  auto server = FenMatch::Build(test::kStartFen);
  GameLogic::MatchEnd(*server.match, *server.white, "WINNER");
  EXPECT_FALSE(server.match->matchEndDate);
  EXPECT_FALSE(server.white->matchPlayerScore->matchPlayerResult);
}

TEST(GameLogic, FirstMoveIsAnsweredAndRecorded) {
  auto pos = FenMatch::BuildLocal(test::kStartFen);
  const auto request = Request(11);  // e2-e4
  // Fetched before the move is played, because the prompt is replaced by black's. The response
  // must carry this very object, as the later comparison is by pointer.
  const auto e4 = (*pos.match->matchActionPrompt->promptAvailableMoves)[11];
  const auto response = GameLogic::processRequestMatchAction(*pos.match, request);
  ASSERT_TRUE(response);
  EXPECT_EQ(response->responseStatus, "SUCCESS");
  EXPECT_EQ(response->requestID, request.requestID);
  EXPECT_EQ(response->responseSequence, 1);
  EXPECT_EQ(response->responseActionPlayerSeat, 0);
  EXPECT_EQ(response->responseActionAction, "MOVE");
  EXPECT_EQ(response->responseMove, e4);
  EXPECT_FALSE(response->responsePromotion);
  EXPECT_EQ(response->responseMatchActionsCount, -1);
  ASSERT_TRUE(response->responseMatchActionPrompt);
  EXPECT_EQ(response->responseMatchActionPrompt, pos.match->matchActionPrompt);
  EXPECT_EQ(response->responseMatchActionPrompt->promptPlayerSeat, 1);
  EXPECT_EQ(Names(response->responseMatchActionPrompt->promptAvailableMoves).size(), 20u);

  // The board after the move, as text and as a separate copy.
  const auto board = response->MatchBoard();
  ASSERT_TRUE(board);
  // Boards are indexed by file and then by rank, both from zero, so [4][3] is e4 and [4][1] is e2.
  EXPECT_EQ((*board)[4][3]->pieceType, "PAWN");
  EXPECT_EQ((*board)[4][3]->pieceMovesMade, 1);
  EXPECT_FALSE((*board)[4][1]);
  ASSERT_TRUE(response->responseMatchBoard);
  // The piece in the response must be a different object from the one on the match's board, though
  // both boards give the same JSON. If they were shared, the next move would alter the board of an
  // answer already given.
  EXPECT_NE((*response->responseMatchBoard)[4][3], pos.match->GetPiece(4, 3));
  EXPECT_EQ(model::JsonUtil::ToJson(response->responseMatchBoard), model::JsonUtil::ToJson(pos.match->matchBoard));

  ASSERT_EQ(pos.match->matchActions->size(), 1u);
  const auto stored = pos.match->matchActions->front();
  // The match keeps its own copy of the action. Setting 42 on the returned response shows that a
  // caller changing its answer cannot rewrite the match's history.
  EXPECT_NE(stored, response);
  response->responseSequence = 42;
  EXPECT_EQ(stored->responseSequence, 1);
  EXPECT_EQ(Name(*stored->responseMove), "e2e4");

  // Positions are counted under the seat that has just moved, here 0, together with the board
  // after the move.
  EXPECT_EQ(pos.match->boardStateCount->at(GameLogic::ConvertBoardToString(0, pos.match->matchBoard)), 1);
}

TEST(GameLogic, RepetitionKeyListsRanksFromTheHFile) {
  auto pos = FenMatch::BuildLocal(test::kStartFen);
  Play(*pos.match, "e2e4");
  // The seat number comes first, then rank 1 up to rank 8, each read from the h-file to the
  // a-file. That puts the king before the queen in "RNBKQBNR", and the gap left on e2 is the
  // fourth character of "PPP-PPPP". White pieces are in capitals.
  EXPECT_EQ(GameLogic::ConvertBoardToString(0, pos.match->matchBoard),
            std::string("0") + "RNBKQBNR" + "PPP-PPPP" + "--------" + "---P----" + "--------" + "--------" +
                "pppppppp" + "rnbkqbnr");
  // Without a board the key keeps its full length, with 64 empty squares after the seat, and a
  // seat of two digits is written out whole.
  EXPECT_EQ(GameLogic::ConvertBoardToString(13, std::nullopt), "13" + std::string(64, '-'));
}

TEST(GameLogic, EnPassantOpensAfterTheDoubleStep) {
  auto pos = FenMatch::BuildLocal(test::kStartFen);
  // The four moves leave white on e5 beside a pawn that has just made its double step, so the
  // right comes from real play and not from a FEN field.
  for (const char* move : {"e2e4", "a7a6", "e4e5", "d7d5"}) ASSERT_TRUE(Play(*pos.match, move)->IsResponseSuccess());
  const auto names = Names(pos.match->matchActionPrompt->promptAvailableMoves);
  ASSERT_NE(std::find(names.begin(), names.end(), "e5d6"), names.end());
  ASSERT_TRUE(Play(*pos.match, "e5d6")->IsResponseSuccess());
  EXPECT_FALSE(pos.match->GetPiece(Sq("d5")));
  EXPECT_EQ(pos.match->GetPiece(Sq("d6"))->pieceWhite, true);
}

TEST(GameLogic, CastlingMovesTheRook) {
  auto pos = FenMatch::BuildLocal("4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1");
  // The request names only the king's move from e1 to c1; the rook must go from a1 to d1 as part
  // of the same move.
  ASSERT_TRUE(Play(*pos.match, "e1c1")->IsResponseSuccess());
  EXPECT_EQ(pos.match->GetPiece(Sq("c1"))->pieceType, "KING");
  EXPECT_EQ(pos.match->GetPiece(Sq("d1"))->pieceType, "ROOK");
  EXPECT_FALSE(pos.match->GetPiece(Sq("a1")));
}

TEST(GameLogic, PromotionTakesTheRequestedPiece) {
  auto pos = FenMatch::BuildLocal("4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
  const auto response = Play(*pos.match, "a7a8", "KNIGHT");
  ASSERT_TRUE(response->IsResponseSuccess());
  EXPECT_EQ(response->responsePromotion, "KNIGHT");
  EXPECT_EQ(pos.match->GetPiece(Sq("a8"))->pieceType, "KNIGHT");
  // A pawn read from a FEN starts with no moves made, so 1 means the promoted piece carries on the
  // pawn's count.
  EXPECT_EQ(pos.match->GetPiece(Sq("a8"))->pieceMovesMade, 1);
}

TEST(GameLogic, PromotionIgnoredOnOrdinaryMove) {
  auto pos = FenMatch::BuildLocal(test::kStartFen);
  // A promotion sent with an ordinary move is dropped and not treated as an error: the move
  // succeeds and the response names no promotion.
  const auto response = Play(*pos.match, "e2e4", "QUEEN");
  ASSERT_TRUE(response->IsResponseSuccess());
  EXPECT_FALSE(response->responsePromotion);
  EXPECT_EQ(pos.match->GetPiece(Sq("e4"))->pieceType, "PAWN");
}

// One request that must be turned down and the status it must get. The index applies to the prompt
// of the given position, and a text that is not set stands for a field the request leaves out.
struct RefusalCase {
  const char* name;
  const char* fen;
  int index;  // -100: the index of the first promotion push "a7a8"
  model::Text promotion;
  model::Text action;
  const char* status;
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

// Compares the prompt by pointer as well as the whole match by text, so even rebuilding an
// identical prompt counts as a change. The request id must come back on a refusal too, so that the
// asker can match the answer to its question.
TEST_P(Refusal, AnswersStatusAndChangesNothing) {
  const auto& c = GetParam();
  auto pos = FenMatch::BuildLocal(c.fen);
  const int index = c.index == -100 ? IndexOf(*pos.match, "a7a8") : c.index;
  const auto prompt = pos.match->matchActionPrompt;
  const auto before = Snapshot(*pos.match);
  const auto request = Request(index, c.promotion, c.action);
  const auto response = GameLogic::processRequestMatchAction(*pos.match, request);
  ASSERT_TRUE(response);
  EXPECT_EQ(response->responseStatus, c.status);
  EXPECT_EQ(response->requestID, request.requestID);
  EXPECT_FALSE(response->responseMove);
  EXPECT_EQ(pos.match->matchActionPrompt, prompt);
  EXPECT_EQ(Snapshot(*pos.match), before);
}

constexpr const char* kPromotionFen = "4k3/P7/8/8/8/8/8/4K3 w - - 0 1";

INSTANTIATE_TEST_SUITE_P(
    GameLogic, Refusal,
    ::testing::Values(
        RefusalCase{"Resign", test::kStartFen, 0, std::nullopt, "RESIGN", "ERR_INVALID_ACTION"},
        RefusalCase{"UnknownAction", test::kStartFen, 0, std::nullopt, "JUMP", "ERR_INVALID_ACTION"},
        RefusalCase{"NoAction", test::kStartFen, 0, std::nullopt, std::nullopt, "ERR_INVALID_ACTION"},
        RefusalCase{"IndexBelowList", test::kStartFen, -1, std::nullopt, "MOVE", "ERR_INVALID_MOVE"},
        RefusalCase{"IndexPastList", test::kStartFen, 20, std::nullopt, "MOVE", "ERR_INVALID_MOVE"},
        RefusalCase{"PromotionMissing", kPromotionFen, -100, std::nullopt, "MOVE", "ERR_INVALID_PROMOTION"},
        RefusalCase{"PromotionToPawn", kPromotionFen, -100, "PAWN", "MOVE", "ERR_INVALID_PROMOTION"},
        RefusalCase{"PromotionToKing", kPromotionFen, -100, "KING", "MOVE", "ERR_INVALID_PROMOTION"},
        RefusalCase{"PromotionUnknown", kPromotionFen, -100, "DRAGON", "MOVE", "ERR_INVALID_PROMOTION"},
        RefusalCase{"PromotionLowerCase", kPromotionFen, -100, "queen", "MOVE", "ERR_INVALID_PROMOTION"},
        RefusalCase{"MatchEnded", "R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", 0, std::nullopt, "MOVE",
                    "ERR_INVALID_ACTION"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameLogic, BotIndexOutOfRangePlaysAnAvailableMove) {
  auto pos = FenMatch::BuildLocal(test::kStartFen);
  Play(*pos.match, "e2e4");
  // A copy of the list, taken before the request, since the prompt afterwards belongs to white.
  // Comparing pointers proves that the engine's move came from what was offered.
  const auto blackMoves = *pos.match->matchActionPrompt->promptAvailableMoves;
  // The same kind of index is refused for the player, but the engine's seat must always get a move
  // played or the match would stall. Which move it is stays open, so only its origin is checked.
  const auto response = GameLogic::processRequestMatchAction(*pos.match, Request(-99));
  ASSERT_TRUE(response->IsResponseSuccess());
  EXPECT_EQ(response->responseActionPlayerSeat, 1);
  EXPECT_NE(std::find(blackMoves.begin(), blackMoves.end(), response->responseMove), blackMoves.end());
  EXPECT_EQ(pos.match->matchActionPrompt->promptPlayerSeat, 0);
}

TEST(GameLogic, BotRandomPromotionBecomesQueen) {
  // Black (the engine) can only push a2-a1.
  auto pos = FenMatch::BuildLocal("7k/5Q2/6K1/8/8/8/p7/8 b - - 0 1");
  ASSERT_THAT(Names(pos.match->matchActionPrompt->promptAvailableMoves), ElementsAre("a2a1"));
  const auto response = GameLogic::processRequestMatchAction(*pos.match, Request(7));
  ASSERT_TRUE(response->IsResponseSuccess());
  EXPECT_EQ(response->responsePromotion, "QUEEN");
  EXPECT_EQ(pos.match->GetPiece(Sq("a1"))->pieceType, "QUEEN");
  EXPECT_EQ(pos.match->matchActionPrompt->promptPlayerSeat, 0);
}

TEST(GameLogic, ThirdRepetitionEndsTheMatch) {
  auto pos = FenMatch::BuildLocal(test::kStartFen);
  // The knights go out and back, so the board repeats every four moves. The position after "g1f3"
  // arises at moves 1, 5 and 9, and move 9 is its third time. The opening returns after moves 4
  // and 8, only twice by a move, so the match must go on through move 8.
  const std::vector<std::string> shuffle{"g1f3", "g8f6", "f3g1", "f6g8"};
  for (int i = 0; i < 8; ++i) {
    const auto response = Play(*pos.match, shuffle[i % 4]);
    ASSERT_TRUE(response->IsResponseSuccess());
    ASSERT_TRUE(response->responseMatchActionPrompt) << "ended after move " << i + 1;
  }
  const auto last = Play(*pos.match, "g1f3");
  ASSERT_TRUE(last->IsResponseSuccess());
  // The move that ends the match is still a success with its own sequence number; what tells the
  // caller that it is over is the missing prompt.
  EXPECT_FALSE(last->responseMatchActionPrompt);
  EXPECT_EQ(last->responseSequence, 9);
  EXPECT_TRUE(pos.match->matchEndDate);
  EXPECT_EQ(pos.white->matchPlayerScore->matchPlayerResult, "STALEMATE");
  EXPECT_EQ(pos.black->matchPlayerScore->matchPlayerResult, "STALEMATE");
  EXPECT_EQ(pos.match->matchActions->size(), 9u);
  EXPECT_EQ(GameLogic::processRequestMatchAction(*pos.match, Request(0))->responseStatus, "ERR_INVALID_ACTION");
}

// Counts how often the referee calls the host's reset. The callback points back at the probe, so
// the probe must outlive each host it makes.
struct HostProbe {
  int resets = 0;
  LocalMatchHost Host(const char* id = "PLAYER", int seat = 0) {
    return LocalMatchHost{std::string(id), seat, [this](Match&) { ++resets; }};
  }
};

TEST(GameLogic, UndoTakesBackThePlayersMoveAndTheReply) {
  auto pos = FenMatch::BuildLocal(test::kStartFen);
  Play(*pos.match, "e2e4");
  Play(*pos.match, "e7e5");
  const auto boardBefore = model::JsonUtil::ToJson(pos.match->matchBoard);
  const auto promptBefore = model::JsonUtil::ToJson(pos.match->matchActionPrompt);
  Play(*pos.match, "g1f3");
  Play(*pos.match, "b8c6");
  // Both keys are built before the undo, while the boards still exist: white's from the third
  // stored action, the board after "g1f3", and black's from the current board after "b8c6".
  const auto keyWhite = GameLogic::ConvertBoardToString(0, (*pos.match->matchActions)[2]->responseMatchBoard);
  const auto keyBlack = GameLogic::ConvertBoardToString(1, pos.match->matchBoard);

  HostProbe probe;
  GameLogic::UndoMove(*pos.match, probe.Host());
  EXPECT_EQ(probe.resets, 1);
  EXPECT_EQ(pos.match->matchActions->size(), 2u);
  EXPECT_EQ(model::JsonUtil::ToJson(pos.match->matchBoard), boardBefore);
  EXPECT_EQ(model::JsonUtil::ToJson(pos.match->matchActionPrompt), promptBefore);
  // The undone positions drop back to a count of 0, with their entries still in the map. If they
  // kept their counts, undoing and replaying the same moves would end the match by repetition.
  EXPECT_EQ(pos.match->boardStateCount->at(keyWhite), 0);
  EXPECT_EQ(pos.match->boardStateCount->at(keyBlack), 0);
  EXPECT_TRUE(Play(*pos.match, "g1f3")->IsResponseSuccess());
}

TEST(GameLogic, UndoBackToTheStartAndKeepsEnPassant) {
  auto pos = FenMatch::BuildLocal(test::kStartFen);
  const auto startBoard = model::JsonUtil::ToJson(pos.match->matchBoard);
  Play(*pos.match, "e2e4");
  Play(*pos.match, "a7a6");
  HostProbe probe;
  GameLogic::UndoMove(*pos.match, probe.Host());
  // With no action left there is no earlier board to return to in the list, so the undo has to
  // come back to the start position.
  EXPECT_THAT(*pos.match->matchActions, IsEmpty());
  EXPECT_EQ(model::JsonUtil::ToJson(pos.match->matchBoard), startBoard);
  EXPECT_EQ(Names(pos.match->matchActionPrompt->promptAvailableMoves).size(), 20u);

  // The remaining last action still opens en passant.
  for (const char* move : {"e2e4", "a7a6", "e4e5", "d7d5", "a2a3", "h7h6"}) Play(*pos.match, move);
  GameLogic::UndoMove(*pos.match, probe.Host());
  const auto names = Names(pos.match->matchActionPrompt->promptAvailableMoves);
  EXPECT_NE(std::find(names.begin(), names.end(), "e5d6"), names.end());
}

TEST(GameLogic, UndoRefusedWhenNotAllowed) {
  // One probe serves all the cases, so the final check shows that no refused undo called the
  // reset.
  HostProbe probe;
  {
    auto pos = FenMatch::BuildLocal(test::kStartFen);
    Play(*pos.match, "e2e4");  // one action only, and now the engine's turn
    const auto before = Snapshot(*pos.match);
    GameLogic::UndoMove(*pos.match, probe.Host());
    EXPECT_EQ(Snapshot(*pos.match), before);
  }
  {
    auto pos = FenMatch::BuildLocal(test::kStartFen);
    // Three actions are enough to take two back, so here it is the turn alone that causes the
    // refusal.
    for (const char* move : {"e2e4", "e7e5", "g1f3"}) Play(*pos.match, move);
    const auto before = Snapshot(*pos.match);
    GameLogic::UndoMove(*pos.match, probe.Host());  // the engine's turn
    EXPECT_EQ(Snapshot(*pos.match), before);
  }
  {
    // The own seat is not one of the match's seats: no prompt could come back.
    auto pos = FenMatch::BuildLocal(test::kStartFen);
    for (const char* move : {"e2e4", "e7e5"}) Play(*pos.match, move);
    const auto before = Snapshot(*pos.match);
    GameLogic::UndoMove(*pos.match, probe.Host("PLAYER", 5));
    EXPECT_EQ(Snapshot(*pos.match), before);
  }
  {
    // Fool's mate: the match is over.
    auto pos = FenMatch::BuildLocal(test::kStartFen);
    // The queen on h4 mates along the diagonal that the pawns opened, and white is to move with
    // four actions played, so only the ended match stands in the way.
    for (const char* move : {"f2f3", "e7e5", "g2g4", "d8h4"}) Play(*pos.match, move);
    ASSERT_TRUE(pos.match->matchEndDate);
    EXPECT_EQ(pos.white->matchPlayerScore->matchPlayerResult, "LOSER");
    const auto before = Snapshot(*pos.match);
    GameLogic::UndoMove(*pos.match, probe.Host());
    EXPECT_EQ(Snapshot(*pos.match), before);
  }
  EXPECT_EQ(probe.resets, 0);
}

TEST(GameLogic, RestartGoesBackToTheFirstPosition) {
  auto pos = FenMatch::BuildLocal(test::kStartFen);
  HostProbe probe;
  // Before the first move there is nothing to go back from, so the call reports false and leaves
  // the probe at zero, which the count of 1 further down relies on.
  EXPECT_FALSE(GameLogic::RestartMatch(*pos.match, probe.Host()));
  const auto startBoard = model::JsonUtil::ToJson(pos.match->matchBoard);
  for (const char* move : {"e2e4", "e7e5", "g1f3"}) Play(*pos.match, move);
  // It is the engine's turn here, which would refuse an undo but does not stop a restart.
  EXPECT_TRUE(GameLogic::RestartMatch(*pos.match, probe.Host()));
  EXPECT_EQ(probe.resets, 1);
  EXPECT_THAT(*pos.match->matchActions, IsEmpty());
  // The repetition counts must go too, or positions from the abandoned game would bring an early
  // draw in the new one.
  EXPECT_THAT(*pos.match->boardStateCount, IsEmpty());
  EXPECT_EQ(model::JsonUtil::ToJson(pos.match->matchBoard), startBoard);
  EXPECT_EQ(pos.match->matchActionPrompt->promptPlayerSeat, 0);
  EXPECT_EQ(Names(pos.match->matchActionPrompt->promptAvailableMoves).size(), 20u);

  for (const char* move : {"f2f3", "e7e5", "g2g4", "d8h4"}) Play(*pos.match, move);
  // Once the match has ended by mate, a restart is refused.
  EXPECT_FALSE(GameLogic::RestartMatch(*pos.match, probe.Host()));
}

TEST(GameLogic, RestartRefusesWithoutAStartPosition) {
  auto pos = FenMatch::BuildLocal(test::kStartFen);
  Play(*pos.match, "e2e4");
  pos.match->initialMatchBoardJson = "not json";
  // Taken after the start text is spoiled, so the comparison covers only what the restart itself
  // does. It must find the text unreadable before it clears anything, or the match would lose its
  // actions with no board to return to.
  const auto before = Snapshot(*pos.match);
  HostProbe probe;
  EXPECT_FALSE(GameLogic::RestartMatch(*pos.match, probe.Host()));
  EXPECT_EQ(Snapshot(*pos.match), before);
}

TEST(GameLogic, UpdateResponseWithoutMatchChangesNothing) {
  ResponseMatchAction response;
  // With a null match, the response keeps the values it was created with: sequence 0 and no board.
  GameLogic::UpdateResponseMatchActionMatch(response, nullptr);
  EXPECT_EQ(response.responseSequence, 0);
  EXPECT_FALSE(response.responseMatchBoard);
}

TEST(GameLogic, GetByIndexInsideAndOutside) {
  // Filled one by one: from a two-element initializer list g++ 12 -O3 warns falsely
  // (-Warray-bounds) about the refused index 2.
  std::vector<std::pair<int, std::string>> map;
  map.emplace_back(3, "c");
  map.emplace_back(1, "a");
  EXPECT_EQ(GameLogic::GetByIndex(map, 1), (std::pair<int, std::string>{1, "a"}));
  // An index without an entry gives a default pair, 0 and an empty text, and does not throw; a
  // negative index is treated the same way.
  EXPECT_EQ(GameLogic::GetByIndex(map, 2), (std::pair<int, std::string>{}));
  EXPECT_EQ(GameLogic::GetByIndex(map, -1), (std::pair<int, std::string>{}));
}

TEST(GameLogic, ThreatenedMoveNamesCheckersPinnerAndKingThreats) {
  // The rook on a1 checks the king on e1; the queen on b4 pins the bishop on d2.
  const auto pos = FenMatch::Build("4k3/8/8/8/1q6/8/3B4/r3K3 w - - 0 1");
  const auto& m = *pos.match;
  const auto rook = m.GetPiece(Sq("a1"));
  const auto bishop = m.GetPiece(Sq("d2"));
  // Each line is a list of squares that ends on the attacking piece: the rook's runs from d1 to
  // a1, and the pin on the bishop from c3 to the queen on b4.
  const GameLogic::PieceLines attackers{{rook, {Sq("d1"), Sq("c1"), Sq("b1"), Sq("a1")}}};
  const GameLogic::PieceLines pins{{bishop, {Sq("c3"), Sq("b4")}}};
  // Written by hand for the king's square: a1 repeats the checking rook to test that it is named
  // once, and h4 is empty on the board, so it can only come from this list.
  GameLogic::PositionLists threats{{Sq("e1"), {Sq("a1"), Sq("h4")}}};
  GameLogic::MoveList moves;
  GameLogic::AddThreatenedPositions(m, *pos.white, true, bishop, Sq("d2"), Sq("e3"), attackers, true, pins, threats,
                                    Sq("e1"), moves);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0]->moveType, "NORMAL");
  EXPECT_FALSE(moves[0]->captured);
  std::vector<std::string> names;
  for (const auto& p : *moves[0]->threateningPositions) names.push_back(Name(p));
  // The order is fixed as checker, pinner, then king threats. The second a1 is dropped, leaving
  // three squares.
  EXPECT_THAT(names, ElementsAre("a1", "b4", "h4"));

  // Nothing to name: no move.
  GameLogic::AddThreatenedPositions(m, *pos.white, false, bishop, Sq("d2"), Sq("e3"), {}, false, pins, threats,
                                    Sq("e1"), moves);
  EXPECT_EQ(moves.size(), 1u);

  // The older form keeps repeats and leaves out the king's threats.
  GameLogic::MoveList older;
  // The same attacker is passed twice on purpose: a1 then appears twice, and there is no parameter
  // for king threats, so h4 is absent.
  GameLogic::AddThreateningMove(m, *pos.white, Sq("d2"), Sq("e3"), bishop, {attackers[0], attackers[0]}, true, pins,
                                older);
  ASSERT_EQ(older.size(), 1u);
  names.clear();
  for (const auto& p : *older[0]->threateningPositions) names.push_back(Name(p));
  EXPECT_THAT(names, ElementsAre("a1", "a1", "b4"));
}

}  // namespace
}  // namespace match
