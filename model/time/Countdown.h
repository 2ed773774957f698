#pragma once
// A window that may recur: window k starts at start + k * recurrence and lasts the
// duration. Without a duration a window never ends; a start at the zero date means
// no window at all.
#include <cstdint>
#include <optional>

#include "model/codec/Model.h"
#include "model/time/DateRange.h"

namespace model {

class Countdown : public Model {
 public:
  MODEL_NESTED_ENUM(DurationType, SECONDS, MINUTES, HOURS, DAYS, WEEKS, PERMANENT)
  MODEL_NESTED_ENUM(RecurType, NONE, SECONDLY, MINUTELY, HOURLY, DAILY, WEEKLY)

  // The client's own empty countdown: starts at the zero date, so it has no window.
  Countdown() = default;
  Countdown(DateTime startDate, DurationType durationType, std::int64_t duration, RecurType recurType,
            std::int64_t recurPeriod, std::int32_t recurCount)
      : countdownStartDate(startDate),
        countdownDurationType(durationType),
        countdownDuration(duration),
        countdownRecurType(recurType),
        countdownRecurPeriod(recurPeriod),
        countdownRecurCount(recurCount) {}

  OptDate countdownStartDate = kZeroDate;
  std::optional<DurationType> countdownDurationType;
  std::int64_t countdownDuration = 0;
  std::optional<RecurType> countdownRecurType = RecurType::NONE;
  std::int64_t countdownRecurPeriod = 1;
  // Number of windows; 0 or less: without end.
  std::int32_t countdownRecurCount = 1;

  std::int64_t GetDurationMillis() const;
  std::int64_t GetRecurMillis() const;
  // The number of the window that is current or next: the first whose end lies after now.
  std::int32_t GetRecurrence(DateTime serverTimeNow) const;
  Ref<DateRange> GetDateRange(std::int32_t recurrence) const;
  Ref<DateRange> GetNextDateRange(DateTime serverTimeNow) const;
  // The span of every window.
  Ref<DateRange> GetFullDateRange() const;
  bool IsCountdownOngoing(DateTime serverTimeNow) const;

  MODEL_RECORD(Countdown, Model, "com.orvek.common.model.config.Countdown", countdownStartDate,
               countdownDurationType, countdownDuration, countdownRecurType, countdownRecurPeriod,
               countdownRecurCount)
};

}  // namespace model
