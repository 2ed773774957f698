#pragma once
// MatchFlow: what the match entry, the engine bridge and the in-match screens ask of
// the match flow, which registers itself here while it lives; none of them sees the
// flow's class.
#include <cstdint>
#include "match/Move.h"
#include "model/Match.h"
#include "model/codec/Types.h"
#include "platform/core/Routine.h"

namespace match {

class MatchFlow {
 public:
  virtual ~MatchFlow() = default;

  // The registered flow, or null.
  static MatchFlow* Current() { return current_; }
  static void Register(MatchFlow* flow) { current_ = flow; }
  static void Unregister(const MatchFlow* flow) {
    if (current_ == flow) current_ = nullptr;
  }

  virtual void DisplayNetworkType() = 0;
  // Resumes a running match (after a login that found one).
  virtual platform::Routine Response_StartMatch(model::Ref<model::Match> match) = 0;
  // A local match against the engine.
  virtual void InitAIMatch(std::int32_t colour, std::int32_t level) = 0;

  // Submits the current prompt's move at `moveIndex` (with a promotion piece name, or
  // none) to the server or, in a local match, to the local referee.
  virtual void SendConfirmedMoveToServer(std::int32_t moveIndex, const model::Text& promotion) = 0;
  // The engine's decision, submitted with its index in the prompt (none found: -99).
  virtual void RequestLocalBotMove(const Move& move, const model::Text& promotion) = 0;
  // Take back the last two actions / start again, in a local match.
  virtual bool UndoMove() = 0;
  virtual bool RestartMatch() = 0;
  // The local player gives up a local match: it ends here as a loss and is reported.
  virtual void ResignLocalMatch() = 0;

 private:
  static inline MatchFlow* current_ = nullptr;
};

}  // namespace match
