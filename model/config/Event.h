#pragma once
// A timed event: its windows, and how long after a window's start it opens, before its
// end it closes, and after its end it stays visible.
#include <cstdint>

#include "model/codec/Model.h"
#include "model/time/EventDateRange.h"
#include "model/time/MultiCountdown.h"

namespace model {

class Event : public Model {
 public:
  MODEL_NESTED_ENUM(EventType, LEADERBOARD_MONTHLY, LEADERBOARD_WEEKLY, TOURNAMENT_KOM, TOURNAMENT_B, TOURNAMENT_C)

  Event() = default;

  Text eventType;
  Ref<MultiCountdown> eventDates;
  std::int32_t eventSubseasons = 0;
  std::int64_t eventOpenMillisAfterStart = 0;
  std::int64_t eventCloseMillisBeforeEnd = 0;
  std::int64_t eventVisibleMillisAfterEnd = 0;

  bool IsEventOngoing(DateTime serverTimeNow) const;
  bool IsEventOpen(DateTime serverTimeNow) const;
  Ref<EventDateRange> GetNextEventDateRange(DateTime serverTimeNow) const;
  // The window that ended but is still visible at `serverTimeNow`, or null.
  Ref<EventDateRange> GetPastVisibleEventDateRange(DateTime serverTimeNow) const;

  MODEL_RECORD(Event, Model, "com.orvek.tabby.game.model.config.Event", eventType, eventDates, eventSubseasons,
               eventOpenMillisAfterStart, eventCloseMillisBeforeEnd, eventVisibleMillisAfterEnd)
};

}  // namespace model
