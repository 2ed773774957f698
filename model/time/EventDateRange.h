#pragma once
// An event's window: it starts, opens some time after, closes some time before its
// end, and stays visible for a while after it.
#include <cstdint>

#include "model/time/DateRange.h"

namespace model {

class EventDateRange : public DateRange {
 public:
  EventDateRange() = default;
  EventDateRange(OptDate start, OptDate open, OptDate close, OptDate end, OptDate endVisible)
      : DateRange(start, end), open(open), close(close), endVisible(endVisible) {}
  // Start and end (present or not) from `other`.
  EventDateRange(const DateRange& other, OptDate open, OptDate close, OptDate endVisible)
      : DateRange(other.start, other.end), open(open), close(close), endVisible(endVisible) {}

  OptDate open;
  OptDate close;
  OptDate endVisible;

  bool IsOngoing(DateTime value) const;
  bool IsInitializing(DateTime value) const;
  bool IsOpen(DateTime value) const;
  bool IsClosed(DateTime value) const;
  // 0 without `open` / `close`.
  std::int64_t GetMillisToOpen(DateTime value) const;
  std::int64_t GetMillisToClose(DateTime value) const;

  MODEL_RECORD(EventDateRange, DateRange, "com.orvek.common.model.config.EventDateRange", open, close, endVisible)
};

}  // namespace model
