/*
 * Turns a configured start, duration and recurrence into concrete date ranges. Duration and period
 * are first reduced to milliseconds, with 0 standing for "none". GetRecurrence divides the elapsed
 * time by the period to find a window number, and GetDateRange turns that number back into a start
 * and an end. Nothing is stored between calls: the caller passes the server time in each time.
 */
#include "model/time/Countdown.h"

#include <limits>

#include "model/time/DateMath.h"

namespace model {

// The result 0 means "no end" to the callers, not an empty window. A missing type and a duration
// of 0 or less end up there too. A duration of 2 with HOURS gives 7,200,000.
std::int64_t Countdown::GetDurationMillis() const {
  if (!countdownDurationType || countdownDuration <= 0) return 0;
  switch (*countdownDurationType) {
    case DurationType::SECONDS: return DateMath::Mul(countdownDuration, DateMath::kSecond);
    case DurationType::MINUTES: return DateMath::Mul(countdownDuration, DateMath::kMinute);
    case DurationType::HOURS: return DateMath::Mul(countdownDuration, DateMath::kHour);
    case DurationType::DAYS: return DateMath::Mul(countdownDuration, DateMath::kDay);
    case DurationType::WEEKS: return DateMath::Mul(countdownDuration, DateMath::kWeek);
    case DurationType::PERMANENT: return 0;
  }
  return 0;  // a number read from the wire that names no member
}

// The result 0 means that there is a single window, so a period of 0 or less switches recurrence
// off; this also keeps the division in GetRecurrence away from zero.
std::int64_t Countdown::GetRecurMillis() const {
  if (!countdownRecurType || countdownRecurPeriod <= 0) return 0;
  switch (*countdownRecurType) {
    case RecurType::NONE: return 0;
    case RecurType::SECONDLY: return DateMath::Mul(countdownRecurPeriod, DateMath::kSecond);
    case RecurType::MINUTELY: return DateMath::Mul(countdownRecurPeriod, DateMath::kMinute);
    case RecurType::HOURLY: return DateMath::Mul(countdownRecurPeriod, DateMath::kHour);
    case RecurType::DAILY: return DateMath::Mul(countdownRecurPeriod, DateMath::kDay);
    case RecurType::WEEKLY: return DateMath::Mul(countdownRecurPeriod, DateMath::kWeek);
  }
  return 0;
}

std::int32_t Countdown::GetRecurrence(DateTime serverTimeNow) const {
  const std::int64_t duration = GetDurationMillis();
  if (!countdownStartDate || !(*countdownStartDate < serverTimeNow) || duration == 0 ||
      *countdownStartDate == kZeroDate) {
    return 0;
  }
  const std::int64_t elapsed = DateMath::MillisBetween(*countdownStartDate, serverTimeNow);
  const std::int64_t recur = GetRecurMillis();
  // Once the only window is over the answer is 1, a number GetDateRange refuses, so
  // GetNextDateRange then gives null.
  if (recur == 0) return elapsed >= duration ? 1 : 0;
  // With a duration of 1 h and a period of 24 h, 30 h after the start gives (30 - 1 + 24) / 24 =
  // 2, the window that starts at 48 h. Exactly 1 h after the start gives 24 / 24 = 1, because a
  // window's end is excluded.
  const std::int64_t window = DateMath::Add(DateMath::Sub(elapsed, duration), recur) / recur;
  // Windows longer than their period can go negative: 1 day elapsed, 3 days long, period 1 day
  // gives -1, and window 0 is still running.
  if (window < 0) return 0;
  // Beyond the 32-bit range only with absurd periods; the last number stands for them.
  if (window > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(window);
}

Ref<DateRange> Countdown::GetDateRange(std::int32_t recurrence) const {
  const DateTime start = countdownStartDate.value_or(kZeroDate);
  if (start == kZeroDate) return nullptr;
  const std::int64_t recur = GetRecurMillis();
  if (recur == 0 && recurrence > 0) return nullptr;
  // Numbers count from 0, so a count of 3 allows windows 0, 1 and 2.
  if (recur != 0 && countdownRecurCount > 0 && recurrence >= countdownRecurCount) return nullptr;
  const DateTime windowStart = DateMath::AddMillis(start, DateMath::Mul(recurrence, recur));
  const std::int64_t duration = GetDurationMillis();
  const DateTime windowEnd = duration != 0 ? DateMath::AddMillis(windowStart, duration) : DateMath::kMaxDate;
  return std::make_shared<DateRange>(windowStart, windowEnd);
}

Ref<DateRange> Countdown::GetNextDateRange(DateTime serverTimeNow) const {
  return GetDateRange(GetRecurrence(serverTimeNow));
}

Ref<DateRange> Countdown::GetFullDateRange() const {
  const std::int64_t duration = GetDurationMillis();
  const std::int64_t recur = GetRecurMillis();
  OptDate end;
  // Otherwise the span is the duration plus one period for each window after the first: 1 h daily
  // with a count of 3 ends 1 + 2 * 24 = 49 h after the start.
  if (duration == 0 || (recur != 0 && countdownRecurCount <= 0)) {
    end = DateMath::kMaxDate;
  } else if (countdownStartDate) {
    // Without a start the windows have no place in time: the end stays open too.
    const std::int64_t span = DateMath::Add(duration, DateMath::Mul(recur, std::int64_t{countdownRecurCount} - 1));
    end = DateMath::AddMillis(*countdownStartDate, span);
  }
  return std::make_shared<DateRange>(countdownStartDate, end);
}

bool Countdown::IsCountdownOngoing(DateTime serverTimeNow) const {
  // The range may be null, or may still lie ahead, so its existence and both sides are tested.
  const auto range = GetNextDateRange(serverTimeNow);
  return range && !range->IsBeforeRange(serverTimeNow) && !range->IsAfterRange(serverTimeNow);
}

}  // namespace model
