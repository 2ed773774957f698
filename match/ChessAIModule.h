#pragma once
// ChessAIModule: the match scene's bridge to the chess engine. Initialize builds the
// engine's tables, sets the search depth from the difficulty and starts a warm-up
// search; DecideMove reads the 3D board as FEN, lets the engine search on its own
// thread, and maps the answer back to the board's pieces on the main thread, where it
// goes to the match flow like a player's move.
//
// An answer belongs to one decision: the match and the prompt it was asked for and the
// generation of the request. It is dropped when any of them has moved on by the time
// it comes back (a restart, an undo, another match, a newer decision, the scene gone).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/AI.h"
#include "engine/Board.h"
#include "match/EngineThread.h"
#include "match/Move.h"
#include "match/Square.h"
#include "model/Match.h"
#include "model/MatchActionPrompt.h"
#include "toolkit/MonoSingleton.h"

namespace match {

class ChessMatch;

class ChessAIModule : public toolkit::MonoSingleton<ChessAIModule> {
 public:
  static constexpr const char* kWarmUpFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 ";
  static constexpr const char* kEnginePromotion = "QUEEN";

  // Initialize ran: the engine is prepared (its warm-up may still be running).
  bool AI_Active = false;
  // The position and searcher of the last search handed back; set on the main thread.
  std::shared_ptr<engine::Board> board;
  std::shared_ptr<engine::AI> search;

  // Scene settings, in whole seconds: the warm-up's and each move's time limit.
  int WarmUpThinkingTime = 3;
  int ThinkingTime = 2;
  // A search depth in place of the difficulty's; 0 keeps the difficulty's.
  int SearchDepthOverride = 0;
  // The engine never answers in under 2 s; cleared, it answers as soon as it is done.
  bool HoldMinimumThinkTime = true;

  // "EASY" 2, "MEDIUM" 7, "HARD" and every other name 20.
  static int SearchDepthFor(const std::string& difficulty);
  // The engine numbers squares from a8 = 0 to h1 = 63.
  static Square EngineSquareToGrid(int engineSquare);
  // The engine's move integer as a move of the 3D board's pieces.
  static Move MapEngineMove(int engineMove, const ChessMatch& chessMatch);

  void Initialize();
  void DecideMove();
  // The warm-up search has ended.
  bool Ready() const { return warmedUp_; }

  void OnDestroy() override;

 private:
  struct Decision {
    std::uint64_t generation = 0;
    std::weak_ptr<model::Match> match;
    std::weak_ptr<model::MatchActionPrompt> prompt;
  };

  // Sends the search's result to the main thread, to this component while it lives.
  EngineThread::Done HandBack(std::function<void(ChessAIModule&, EngineThread::Result)> continuation);
  void KeepSearch(EngineThread::Result& result);
  void OnDecision(const Decision& decision, EngineThread::Result result);
  bool StillCurrent(const Decision& decision) const;
  Decision CurrentDecision();

  bool warmedUp_ = false;
  bool warmUpStarted_ = false;
  std::uint64_t generation_ = 0;
  EngineThread::Ticket decisionTicket_ = 0;
  // Last: destroyed first, so its thread is joined while the rest still stands.
  EngineThread engine_;
};

}  // namespace match
