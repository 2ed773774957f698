#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SearchSupport.h"
#include "TestPositions.h"
#include "engine/AI.h"
#include "engine/Move.h"

namespace engine {
namespace {

using enginetest::DepthScope;
using enginetest::FakeClock;
using enginetest::MakeBoard;
using enginetest::Snapshot;

constexpr const char* kMateInOne = "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1";
constexpr const char* kMateInTwo = "r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w KQkq - 1 0";
constexpr const char* kStalemated = "7k/5Q2/8/8/8/8/8/K7 b - - 0 1";
constexpr const char* kMated = "R5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1";

struct Result {
  int move;
  int score;
  int depth;
  std::int64_t slept;
};

Result Search(const std::string& fen, int depth, std::int64_t clockStep = 0) {
  DepthScope scope(depth);
  auto board = MakeBoard(fen);
  FakeClock clock(clockStep);
  AI ai(*board);
  ai.SetClock(&clock);
  const int move = ai.SearchPosition();
  return {move, ai.BestScore(), ai.CompletedDepth(), clock.slept()};
}

TEST(SearchTest, MateInOneWithTheMateScore) {
  for (const int depth : {2, 3, 4}) {
    const Result r = Search(kMateInOne, depth);
    EXPECT_EQ(Move::PrintMove(r.move), "a1a8") << depth;
    EXPECT_EQ(r.score, AI::MateScore + depth - 1) << depth;
  }
}

TEST(SearchTest, MateInTwo) {
  for (const int depth : {4, 5}) {
    const Result r = Search(kMateInTwo, depth);
    EXPECT_EQ(Move::PrintMove(r.move), "d5f6") << depth;
    EXPECT_EQ(r.score, AI::MateScore + depth - 3) << depth;
  }
}

TEST(SearchTest, StalemateScoresZeroAndGivesNoMove) {
  const Result r = Search(kStalemated, 3);
  EXPECT_EQ(r.move, 0);
  EXPECT_EQ(r.score, 0);
  auto board = MakeBoard(kStalemated);
  AI ai(*board);
  EXPECT_EQ(ai.AlphaBeta(-AI::Infinite, AI::Infinite, 3), 0);
}

TEST(SearchTest, MatedSideScoresMinusMateAndDepth) {
  auto board = MakeBoard(kMated);
  AI ai(*board);
  EXPECT_EQ(ai.AlphaBeta(-AI::Infinite, AI::Infinite, 3), -(AI::MateScore + 3));
  EXPECT_EQ(Search(kMated, 3).move, 0);
}

// A board that one searcher serves for several searches: once its side has no move,
// the answer is 0, not the line the previous search left in PvArray.
TEST(SearchTest, NoLegalMoveGivesNoMoveOnASearchedBoard) {
  DepthScope scope(2);
  auto board = MakeBoard("7k/8/5Q2/8/8/8/8/K7 w - - 0 1");
  FakeClock clock;
  AI ai(*board);
  ai.SetClock(&clock);
  ASSERT_NE(ai.SearchPosition(), 0);
  ASSERT_NE(board->PvArray[0], 0);
  ASSERT_TRUE(board->MakeMoveWithCheck(Move::CreateMove(F6, F7, Defs::WQueen, 0, 0)));
  ASSERT_EQ(board->State, BoardState::StaleMate);
  EXPECT_EQ(ai.SearchPosition(), 0);
  EXPECT_EQ(ai.BestScore(), 0);
}

TEST(SearchTest, OpeningAtDepthOneGivesALegalMoveAfterTheMinimumTime) {
  const Result r = Search(std::string(FEN::Default), 1);
  auto board = MakeBoard(std::string(FEN::Default));
  EXPECT_TRUE(board->MoveExists(r.move));
  EXPECT_EQ(r.depth, 1);
  EXPECT_EQ(r.slept, 2000);  // no time passed, so the search waits out two seconds
  // A search that took 1.5 s (the clock is read at the start and the end) waits one more.
  EXPECT_EQ(Search(std::string(FEN::Default), 1, 1500).slept, 1000);
}

TEST(SearchTest, SearchLeavesTheBoardAsItFoundIt) {
  DepthScope scope(3);
  auto board = MakeBoard(enginetest::PerftCases()[1].fen);
  const Snapshot before(*board);
  FakeClock clock;
  AI ai(*board);
  ai.SetClock(&clock);
  const int move = ai.SearchPosition();
  EXPECT_EQ(Snapshot(*board), before);
  EXPECT_TRUE(board->MoveExists(move));
}

// When time runs out the move of the last complete iteration comes back: the same move
// and score as a search limited to that depth.
TEST(SearchTest, TimeLimitReturnsTheLastCompleteIteration) {
  DepthScope scope(20);
  const std::string fen = enginetest::PerftCases()[1].fen;
  auto board = MakeBoard(fen);
  FakeClock clock(4);  // 4 ms per clock reading, one reading per 1024 nodes
  std::vector<std::string> log;
  AI ai(*board);
  ai.SetClock(&clock);
  ai.SetLog([&log](const std::string& line) { log.push_back(line); });
  ai.ThinkingTime = 2;
  const int move = ai.SearchPosition();
  const int depth = ai.CompletedDepth();
  ASSERT_GE(depth, 2);  // deterministic: the clock moves only when it is read
  ASSERT_LT(depth, 20);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "AI move timeout at depth " + std::to_string(depth));
  EXPECT_EQ(clock.slept(), 0);  // two whole seconds passed

  const Result fixed = Search(fen, depth);
  EXPECT_EQ(move, fixed.move);
  EXPECT_EQ(ai.BestScore(), fixed.score);
  EXPECT_EQ(fixed.depth, depth);
}

TEST(SearchTest, StopFlagEndsTheSearchWithoutTheMinimumWait) {
  DepthScope scope(20);
  auto board = MakeBoard(enginetest::PerftCases()[5].fen);
  FakeClock clock;
  std::atomic<bool> stop{true};
  AI ai(*board);
  ai.SetClock(&clock);
  ai.SetStopFlag(&stop);
  const int move = ai.SearchPosition();
  EXPECT_LT(ai.CompletedDepth(), 20);
  EXPECT_GE(ai.CompletedDepth(), 1);  // the first check comes after the first iteration here
  EXPECT_TRUE(board->MoveExists(move));
  EXPECT_EQ(clock.slept(), 0);
}

// The move lists of the main search end where the quiescence lists begin.
TEST(SearchTest, DepthAboveTheListSlotsIsClamped) {
  const Result r = Search(kStalemated, 40);
  EXPECT_EQ(r.depth, AI::MaxSearchDepth);
  const Result zero = Search(kMateInOne, 0);
  EXPECT_EQ(zero.depth, 1);
}

TEST(SearchTest, PvLineStopsAtTheFirstIllegalStoredMove) {
  auto board = MakeBoard(std::string(FEN::Default));
  const int e4 = Move::CreateMove(E2, E4, Defs::WPawn, 0, 0);
  const int e5 = Move::CreateMove(E7, E5, Defs::BPawn, 0, 0);
  board->StorePVMove(e4);
  board->MakeMove(e4);
  board->StorePVMove(e5);
  board->MakeMove(e5);
  board->StorePVMove(e4);  // white's e2-e4 again: no longer possible
  board->UndoMove();
  board->UndoMove();
  EXPECT_EQ(board->ProbePVTable(), e4);
  EXPECT_EQ(board->GetPVLine(5), 2);
  EXPECT_EQ(board->PvArray[0], e4);
  EXPECT_EQ(board->PvArray[1], e5);
  EXPECT_EQ(board->GetPVLine(1), 1);
  EXPECT_EQ(board->GetPVLine(0), 0);
  EXPECT_EQ(board->ply, 0);
  board->ClearPVTable();
  EXPECT_EQ(board->ProbePVTable(), 0);
}

TEST(SearchTest, PickBestMoveTakesTheLastOfEqualScores) {
  // Two captures that order and score alike (the rook lands on a4 or h4, both -5, and
  // takes a knight worth the same on either edge): the later one in generation order,
  // h4, is tried first, and the equal score of the other does not replace it.
  DepthScope scope(1);
  auto board = MakeBoard("4k3/8/8/8/n2R3n/8/8/4K3 w - - 0 1");
  AI ai(*board);
  FakeClock clock;
  ai.SetClock(&clock);
  EXPECT_EQ(Move::PrintMove(ai.SearchPosition()), "d4h4");
}

}  // namespace
}  // namespace engine
