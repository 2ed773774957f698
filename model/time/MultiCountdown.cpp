/*
 * Reduces a list of countdowns to a single range. Each one proposes its current or next range, and
 * one pass keeps the best: running first, then the earlier start, then the later end. The result
 * is null when no countdown has a range.
 */
#include "model/time/MultiCountdown.h"

namespace model {
namespace {

// An open side counts as the farthest: no start is the earliest, no end the latest.
bool StartsBefore(const DateRange& a, const DateRange& b) {
  if (!a.start) return b.start.has_value();
  return b.start && *a.start < *b.start;
}
bool SameStart(const DateRange& a, const DateRange& b) { return a.start == b.start; }
bool EndsAfter(const DateRange& a, const DateRange& b) {
  if (!a.end) return b.end.has_value();
  return b.end && *a.end > *b.end;
}

}  // namespace

Ref<DateRange> MultiCountdown::GetNextDateRange(DateTime serverTimeNow) const {
  Ref<DateRange> choice;
  if (!countdowns) return choice;
  for (const auto& countdown : *countdowns) {
    if (!countdown) continue;
    Ref<DateRange> candidate = countdown->GetNextDateRange(serverTimeNow);
    if (!candidate || candidate == choice) continue;
    if (!choice) {
      choice = std::move(candidate);
      continue;
    }
    const bool candidateRuns = candidate->IsWithinRange(serverTimeNow);
    const bool choiceRuns = choice->IsWithinRange(serverTimeNow);
    // Running decides before any date is compared; the dates matter only between two ranges in the
    // same state.
    if (candidateRuns != choiceRuns) {
      if (candidateRuns) choice = std::move(candidate);
      continue;
    }
    // Of two running ranges from 10:00, the one until 12:00 beats the one until 11:00. A full tie
    // keeps the one listed first.
    if (StartsBefore(*candidate, *choice) || (SameStart(*candidate, *choice) && EndsAfter(*candidate, *choice))) {
      choice = std::move(candidate);
    }
  }
  return choice;
}

bool MultiCountdown::IsCountdownOngoing(DateTime serverTimeNow) const {
  const auto range = GetNextDateRange(serverTimeNow);
  return range && range->IsWithinRange(serverTimeNow);
}

}  // namespace model
