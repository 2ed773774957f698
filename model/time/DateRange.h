#pragma once
// A window of time: start included, end excluded; a missing side is open.
#include <cstdint>

#include "model/codec/Model.h"

namespace model {

class DateRange : public Model {
 public:
  DateRange() = default;
  DateRange(OptDate start, OptDate end) : start(start), end(end) {}

  OptDate start;
  OptDate end;

  bool IsBeforeRange(DateTime value) const;
  bool IsAfterRange(DateTime value) const;
  bool IsWithinRange(DateTime value) const;

  // -1 without a start, and (a choice of ours) -1 without an end: no finite length.
  std::int64_t GetRangeMillis() const;
  // Milliseconds from `value` to the start (negative once passed); 0 without a start.
  std::int64_t GetMillisToStart(DateTime value) const;
  std::int64_t GetMillisToEnd(DateTime value) const;

  MODEL_RECORD(DateRange, Model, "com.orvek.common.model.config.DateRange", start, end)
};

}  // namespace model
