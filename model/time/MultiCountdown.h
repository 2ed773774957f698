#pragma once
// Several countdowns read as one: the next window is the running one, else the
// earliest.
#include "model/codec/Model.h"
#include "model/time/Countdown.h"
#include "model/time/DateRange.h"

namespace model {

class MultiCountdown : public Model {
 public:
  MultiCountdown() : countdowns(std::vector<Ref<Countdown>>{}) {}

  List<Ref<Countdown>> countdowns;

  bool IsCountdownOngoing(DateTime serverTimeNow) const;
  Ref<DateRange> GetNextDateRange(DateTime serverTimeNow) const;

  MODEL_RECORD(MultiCountdown, Model, "com.orvek.common.model.config.MultiCountdown", countdowns)
};

}  // namespace model
