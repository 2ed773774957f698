/*
 * Chooses a move by searching the board one depth deeper at a time, until the depth limit, the
 * time limit or a raised stop flag ends it. Each pass runs AlphaBeta, which hands over to
 * Quiescence at depth 0; both share the Moves buffer, split into one block per depth, and undo
 * what they play before returning. A finished pass leaves its line in the board's table, where
 * GetPVLine finds the move. Once RunOutOfTime is set, scores mean nothing and the pass is dropped.
 */
#include "engine/AI.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/Evaluation.h"
#include "engine/Move.h"
#include "engine/MoveGen.h"
#include "engine/SteadySearchClock.h"

namespace engine {

AI::AI(Board& b)
    : board(b), Moves(static_cast<std::size_t>(Defs::MaxDepth * Defs::MaxMoves)), clock_(&SteadySearchClock::Instance()) {}

void AI::SetClock(SearchClock* clock) { clock_ = clock ? clock : &SteadySearchClock::Instance(); }
void AI::SetStopFlag(const std::atomic<bool>* stop) { stop_ = stop; }
void AI::SetLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }

void AI::ClearForSearch() {
  std::memset(board.SearchHistory, 0, sizeof board.SearchHistory);
  std::memset(board.SearchKillers, 0, sizeof board.SearchKillers);
  board.ClearPVTable();
  FailHigh = 0;
  FailHighFirst = 0;
}

// Compares whole seconds: with ThinkingTime 2 a search goes on at 1,999 ms (1 >= 2 fails) and ends
// at 2,000 ms.
void AI::CheckTime() {
  const std::int64_t elapsedSeconds = (clock_->NowMs() - startMs_) / 1000;
  if (elapsedSeconds >= ThinkingTime) RunOutOfTime = true;
  if (stop_ && stop_->load(std::memory_order_relaxed)) RunOutOfTime = true;
}

int AI::SearchPosition() {
  RunOutOfTime = false;
  ClearForSearch();
  startMs_ = clock_->NowMs();
  sinceTimeCheck_ = 0;
  completedDepth_ = 0;
  bestScore_ = 0;
  totalNodes_ = 0;
  NodesEvaluated = 0;
  QNodes = 0;

  const int maxDepth = std::clamp(AIDifficulty_SearchDepth.load(std::memory_order_relaxed), 1, MaxSearchDepth);
  int best = 0;
  for (int depth = 1; depth <= maxDepth; ++depth) {
    const int score = AlphaBeta(-Infinite, Infinite, depth);
    // The move, score and depth of the pass before stay in force; the nodes of the dropped pass
    // remain in NodesEvaluated and QNodes, which TotalNodes() adds.
    if (RunOutOfTime) {
      if (log_) log_("AI move timeout at depth " + std::to_string(depth - 1));
      break;
    }
    // Without a stored line (no legal move) there is no move; PvArray may hold an old one.
    best = board.GetPVLine(depth) > 0 ? board.PvArray[0] : 0;
    bestScore_ = score;
    completedDepth_ = depth;
    totalNodes_ += NodesEvaluated + QNodes;
    NodesEvaluated = 0;
    QNodes = 0;
  }

  searchMs_ = clock_->NowMs() - startMs_;
  // The wait below is not part of searchMs_. After 1,500 ms of search, elapsedSeconds is 1 and the
  // wait is 1,000 ms, 2,500 ms in all.
  const std::int64_t elapsedSeconds = searchMs_ / 1000;
  const bool stopped = stop_ && stop_->load(std::memory_order_relaxed);
  // A move never comes back in less than two seconds, unless the caller stopped us.
  if (elapsedSeconds <= 1 && !stopped) clock_->SleepMs((2 - elapsedSeconds) * 1000);
  return best;
}

// One step of a selection sort over [pos, max). Callers run it slot by slot, so a cutoff spares
// ordering the rest.
void AI::PickBestMove(int pos, int max) {
  int bestIndex = pos;
  int bestScore = Moves[pos].score;
  for (int i = pos + 1; i < max; ++i) {
    if (Moves[i].score >= bestScore) {  // among equal scores the last one wins
      bestScore = Moves[i].score;
      bestIndex = i;
    }
  }
  std::swap(Moves[pos], Moves[bestIndex]);
}

int AI::AlphaBeta(int alpha, int beta, int depth) {
  if (depth <= 0) return Quiescence(alpha, beta, QuiescenceStartDepth);
  ++NodesEvaluated;
  if (board.IsRepetition()) return 0;
  if (board.FiftyMove >= 100) return 0;
  if (TimeUp()) return 0;

  // depth counts down, so a child fills the block of depth - 1 and the moves still waiting here
  // survive the recursion.
  const int start = depth * Defs::MaxMoves;
  const int end = start + MoveGen::GenerateMoves(board, Moves.data(), start, depth);
  if (const int pvMove = board.ProbePVTable()) {
    for (int i = start; i < end; ++i) {
      if (Moves[i].move == pvMove) Moves[i].score = PvMoveScore;
    }
  }

  const int oldAlpha = alpha;
  int bestMove = 0;
  int legal = 0;
  for (int slot = start; slot < end; ++slot) {
    PickBestMove(slot, end);
    const int move = Moves[slot].move;
    board.MakeMove(move);
    if (board.MoveWasIllegal()) {
      board.UndoMove();
      continue;
    }
    const int score = -AlphaBeta(-beta, -alpha, depth - 1);
    board.UndoMove();
    ++legal;
    if (score > alpha) {
      if (score >= beta) {
        ++FailHigh;
        if (legal == 1) ++FailHighFirst;
        if (!Move::IsCapture(move)) {
          board.SearchKillers[1][depth] = board.SearchKillers[0][depth];
          board.SearchKillers[0][depth] = move;
        }
        return beta;
      }
      alpha = score;
      bestMove = move;
      if (!Move::IsCapture(move)) board.SearchHistory[Move::GetPiece(move)][Move::GetTo(move)] += depth;
    }
  }

  if (legal == 0) {
    const int side = board.SideToPlay;
    const Bitboard ownKing = board.bitboards[side == Defs::White ? Defs::WKing : Defs::BKing];
    const Bitboard otherKing = board.bitboards[side == Defs::White ? Defs::BKing : Defs::WKing];
    // Adding the remaining depth makes quicker mates weigh more: -32770 with 3 left, but -32768
    // with 1 left.
    if (board.IsAttacked(ownKing, 1 - side)) return -(MateScore + depth);
    if (board.IsAttacked(otherKing, side)) return MateScore + depth;
    return 0;
  }
  // Every move is undone by now, so Position is this node's key again and the move is stored under
  // it.
  if (alpha != oldAlpha) board.StorePVMove(bestMove);
  return alpha;
}

int AI::Quiescence(int alpha, int beta, int depth) {
  const int eval = board.Material;  // equals Evaluation::Evaluate(board), kept by make and undo
  ++QNodes;
  if (TimeUp()) return 0;

  const int standPat = board.SideToPlay == Defs::White ? eval : -eval;
  if (standPat >= beta) return beta;
  if (depth < QuiescenceEndDepth) return standPat;

  const int start = depth * Defs::MaxMoves;
  const int end = start + MoveGen::GenerateCapturingMoves(board, Moves.data(), start);
  // The side to move may decline every capture, so the standing score is a floor.
  int best = std::max(alpha, standPat);
  for (int slot = start; slot < end; ++slot) {
    PickBestMove(slot, end);
    board.MakeMove(Moves[slot].move);
    if (!board.MoveWasIllegal()) {
      const int score = -Quiescence(-beta, -best, depth - 1);
      if (score > best) {
        if (score >= beta) {
          ++FailHigh;
          board.UndoMove();
          return beta;
        }
        best = score;
      }
    }
    board.UndoMove();
  }
  return best;
}

}  // namespace engine
