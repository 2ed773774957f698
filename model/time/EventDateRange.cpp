/*
 * Sorts an instant into the phases of an event. With all dates present and in order, the phases
 * follow each other without gaps, and each boundary belongs to the later phase.
 */
#include "model/time/EventDateRange.h"

#include "model/time/DateMath.h"

namespace model {

bool EventDateRange::IsOngoing(DateTime value) const { return IsWithinRange(value); }

bool EventDateRange::IsInitializing(DateTime value) const { return !IsBeforeRange(value) && open && value < *open; }

// Both dates must be present here, whereas a missing start or end leaves that side unbounded.
bool EventDateRange::IsOpen(DateTime value) const { return open && value >= *open && close && value < *close; }

bool EventDateRange::IsClosed(DateTime value) const { return close && value >= *close && !IsAfterRange(value); }

std::int64_t EventDateRange::GetMillisToOpen(DateTime value) const {
  return open ? DateMath::MillisBetween(value, *open) : 0;
}

std::int64_t EventDateRange::GetMillisToClose(DateTime value) const {
  return close ? DateMath::MillisBetween(value, *close) : 0;
}

}  // namespace model
