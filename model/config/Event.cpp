/*
 * Decides from an event's windows whether it is running, open, or over but still shown.
 * IsEventOngoing asks the plain window; the other answers go through GetNextEventDateRange, which
 * adds the open, close and visible times to it.
 */
#include "model/config/Event.h"

#include <algorithm>

#include "model/time/DateMath.h"

namespace model {

bool Event::IsEventOngoing(DateTime serverTimeNow) const {
  if (!eventDates) return false;
  const auto range = eventDates->GetNextDateRange(serverTimeNow);
  return range && range->IsWithinRange(serverTimeNow);
}

Ref<EventDateRange> Event::GetNextEventDateRange(DateTime serverTimeNow) const {
  if (!eventDates) return nullptr;
  const auto range = eventDates->GetNextDateRange(serverTimeNow);
  // Both ends are needed for the sums below, so a window without a start or an end gives null.
  if (!range || !range->start || !range->end) return nullptr;
  const DateTime start = *range->start;
  const DateTime end = *range->end;

  DateTime open = start;
  if (eventOpenMillisAfterStart > 0) {
    // The delay is capped at the window's length, so a 10-hour window with a 12-hour delay opens
    // at its end, not after it.
    open = DateMath::AddMillis(start, std::min(DateMath::MillisBetween(start, end), eventOpenMillisAfterStart));
  }
  DateTime close = end;
  if (eventCloseMillisBeforeEnd > 0) {
    // Measured from open, not start, so closing cannot come before opening: a 10-hour window that
    // opens at hour 4 and should close 8 hours early closes at hour 4.
    close = DateMath::AddMillis(
        end, DateMath::Sub(0, std::min(DateMath::MillisBetween(open, end), eventCloseMillisBeforeEnd)));
  }
  DateTime endVisible = end;
  if (eventVisibleMillisAfterEnd > 0) endVisible = DateMath::AddMillis(end, eventVisibleMillisAfterEnd);
  return std::make_shared<EventDateRange>(*range, open, close, endVisible);
}

bool Event::IsEventOpen(DateTime serverTimeNow) const {
  const auto range = GetNextEventDateRange(serverTimeNow);
  return range && range->IsOpen(serverTimeNow);
}

Ref<EventDateRange> Event::GetPastVisibleEventDateRange(DateTime serverTimeNow) const {
  // Searching from an earlier moment finds a window that has since ended. With 2 hours of
  // visibility and an end at 10:00, a call at 11:00 searches from 09:00; the check below then
  // drops a window that is not over yet.
  auto range = GetNextEventDateRange(DateMath::AddMillis(serverTimeNow, DateMath::Sub(0, eventVisibleMillisAfterEnd)));
  if (range && range->IsAfterRange(serverTimeNow)) return range;
  return nullptr;
}

}  // namespace model
