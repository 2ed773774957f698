#pragma once
// MatchFlow: what the match entry asks of the match flow, which registers itself
// here while it lives; the match scene's driver cannot see the flow's class.
#include <cstdint>
#include "model/Match.h"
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

 private:
  static inline MatchFlow* current_ = nullptr;
};

}  // namespace match
