/*
 * Tests an instant against a range and measures the distance to its sides. The within test negates
 * the two side tests, and a missing side never excludes a value.
 */
#include "model/time/DateRange.h"

#include "model/time/DateMath.h"

namespace model {

bool DateRange::IsBeforeRange(DateTime value) const { return start && value < *start; }

bool DateRange::IsAfterRange(DateTime value) const { return end && value >= *end; }

bool DateRange::IsWithinRange(DateTime value) const { return !IsBeforeRange(value) && !IsAfterRange(value); }

std::int64_t DateRange::GetRangeMillis() const {
  if (!start || !end) return -1;
  return DateMath::MillisBetween(*start, *end);
}

std::int64_t DateRange::GetMillisToStart(DateTime value) const {
  return start ? DateMath::MillisBetween(value, *start) : 0;
}

// Negative once the end has passed; 0 means either no end or a value exactly at it.
std::int64_t DateRange::GetMillisToEnd(DateTime value) const {
  return end ? DateMath::MillisBetween(value, *end) : 0;
}

}  // namespace model
