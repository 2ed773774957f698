#pragma once
// Several countdowns read as one: the next window is the running one, else the
// earliest.
#include "model/Countdown.h"
#include "model/DateRange.h"
#include "model/Model.h"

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
