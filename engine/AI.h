#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Board.h"
#include "engine/SMove.h"
#include "engine/SearchClock.h"

namespace engine {

// The searcher: iterative deepening over a fail-hard negamax alpha-beta with a
// quiescence search, on one board. The board is left as it was found.
//
// One board and one searcher per engine move, on the thread that searches:
//   auto board = std::make_unique<Board>(fen);   // large: keep it off the stack
//   AI ai(*board);
//   ai.ThinkingTime = 2;                          // AI::AIDifficulty_SearchDepth sets the depth
//   ai.SetStopFlag(&stop);                        // optional: another thread may end it early
//   int move = ai.SearchPosition();               // move integer, 0 when there is none
// The attack tables and hash keys are built once per process by the first Board.
class AI {
 public:
  static constexpr int Infinite = 5000000;
  static constexpr int MateScore = 32767;
  static constexpr int PvMoveScore = 2000000;
  // The quiescence search uses the move-list slots of depths 63 down to 22, so the
  // main search may use depths 1 to 21 only; deeper requests are clamped to this.
  static constexpr int QuiescenceStartDepth = 63;
  static constexpr int QuiescenceEndDepth = 22;
  static constexpr int MaxSearchDepth = QuiescenceEndDepth - 1;
  // The clock and the stop flag are read once per this many nodes.
  static constexpr int TimeCheckInterval = 1024;

  // Deepest iteration of every search (the game sets 2, 7 or 20); read when a search starts.
  static inline std::atomic<int> AIDifficulty_SearchDepth{20};

  explicit AI(Board& board);

  // Time limit in whole seconds.
  int ThinkingTime = 2;

  // The best move of the last complete iteration; 0 when there is none.
  int SearchPosition();

  void ClearForSearch();
  int AlphaBeta(int alpha, int beta, int depth);
  int Quiescence(int alpha, int beta, int depth);
  void PickBestMove(int pos, int max);
  void CheckTime();

  // Where time comes from (the steady clock unless set); the clock must outlive the search.
  void SetClock(SearchClock* clock);
  // A flag another thread may raise to end the search early (the minimum thinking time is
  // then skipped too); nullptr for none.
  void SetStopFlag(const std::atomic<bool>* stop);
  // Receives the search's log lines ("AI move timeout at depth N").
  void SetLog(std::function<void(const std::string&)> log);

  // Figures of the last search.
  int CompletedDepth() const { return completedDepth_; }
  int BestScore() const { return bestScore_; }
  std::int64_t TotalNodes() const { return totalNodes_ + NodesEvaluated + QNodes; }
  std::int64_t SearchMs() const { return searchMs_; }

  int NodesEvaluated = 0;
  int QNodes = 0;
  float FailHigh = 0;
  float FailHighFirst = 0;
  bool RunOutOfTime = false;

 private:
  bool TimeUp() {
    if (!RunOutOfTime && ++sinceTimeCheck_ >= TimeCheckInterval) {
      sinceTimeCheck_ = 0;
      CheckTime();
    }
    return RunOutOfTime;
  }

  Board& board;
  std::vector<SMove> Moves;
  SearchClock* clock_;
  const std::atomic<bool>* stop_ = nullptr;
  std::function<void(const std::string&)> log_;
  std::int64_t startMs_ = 0;
  std::int64_t searchMs_ = 0;
  int sinceTimeCheck_ = 0;
  int completedDepth_ = 0;
  int bestScore_ = 0;
  std::int64_t totalNodes_ = 0;
};

}  // namespace engine
