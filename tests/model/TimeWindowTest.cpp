/*
 * Checks the time windows behind countdowns, date ranges and events, mostly at the exact moments
 * where one phase gives way to the next. A Countdown computes numbered windows from start,
 * duration, recurrence and count; a MultiCountdown picks one window out of several countdowns; an
 * Event adds opening, closing and visibility offsets to the picked window. The tests pass the
 * current time in as an argument, so the system clock plays no part. Windows include their start
 * and exclude their end, and a missing bound is open.
 */
#include <gtest/gtest.h>

#include <limits>

#include "model/config/ConfigEvent.h"
#include "model/config/Event.h"
#include "model/time/Countdown.h"
#include "model/time/DateMath.h"
#include "model/time/DateRange.h"
#include "model/time/EventDateRange.h"
#include "model/time/MultiCountdown.h"

namespace model {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::minutes;
using DurationType = Countdown::DurationType;
using RecurType = Countdown::RecurType;

// Midnight UTC of the given calendar day. The day count is converted to the finer unit of
// DateTime.
DateTime Day(int y, unsigned m, unsigned d) {
  return DateTime{std::chrono::sys_days{std::chrono::year{y} / m / d}.time_since_epoch()};
}

const DateTime kStart = Day(2024, 3, 1);

// The two numbers in the middle belong to the type in front of them: duration, then period. A
// count of 0 means recurring without end.
Ref<Countdown> Make(DateTime start, DurationType durationType, std::int64_t duration, RecurType recurType,
                    std::int64_t period, std::int32_t count) {
  return std::make_shared<Countdown>(start, durationType, duration, recurType, period, count);
}

void ExpectRange(const Ref<DateRange>& range, DateTime start, DateTime end) {
  // ASSERT_NE leaves only this helper on failure; the calling test goes on with its next line.
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->start, OptDate(start));
  EXPECT_EQ(range->end, OptDate(end));
}

TEST(Countdown, UnitLengths) {
  struct Row {
    std::optional<DurationType> durationType;
    std::int64_t duration;
    std::int64_t millis;
  };
  // Amounts of zero or less, a missing type and PERMANENT all give 0, which the windows below
  // treat as having no end. Two days are 2 * 86,400,000 = 172,800,000.
  const Row rows[] = {
      {DurationType::SECONDS, 3, 3'000},      {DurationType::MINUTES, 2, 120'000},
      {DurationType::HOURS, 1, 3'600'000},    {DurationType::DAYS, 2, 172'800'000},
      {DurationType::WEEKS, 1, 604'800'000},  {DurationType::PERMANENT, 5, 0},
      {std::nullopt, 5, 0},                   {DurationType::DAYS, 0, 0},
      {DurationType::DAYS, -1, 0},
  };
  for (const auto& row : rows) {
    Countdown countdown;
    countdown.countdownDurationType = row.durationType;
    countdown.countdownDuration = row.duration;
    EXPECT_EQ(countdown.GetDurationMillis(), row.millis) << row.duration;
  }

  struct RecurRow {
    std::optional<RecurType> recurType;
    std::int64_t period;
    std::int64_t millis;
  };
  // The period follows the same rules: two weeks are 2 * 604,800,000 ms, while NONE, a missing
  // type and amounts of zero or less give 0.
  const RecurRow recurRows[] = {
      {RecurType::SECONDLY, 2, 2'000},   {RecurType::MINUTELY, 1, 60'000},  {RecurType::HOURLY, 3, 10'800'000},
      {RecurType::DAILY, 1, 86'400'000}, {RecurType::WEEKLY, 2, 1'209'600'000}, {RecurType::NONE, 4, 0},
      {std::nullopt, 4, 0},              {RecurType::DAILY, 0, 0},          {RecurType::DAILY, -3, 0},
  };
  for (const auto& row : recurRows) {
    Countdown countdown;
    countdown.countdownRecurType = row.recurType;
    countdown.countdownRecurPeriod = row.period;
    EXPECT_EQ(countdown.GetRecurMillis(), row.millis) << row.period;
  }
}

TEST(Countdown, DailyWindowsWithoutEnd) {
  const auto daily = Make(kStart, DurationType::DAYS, 1, RecurType::DAILY, 1, 0);
  const DateTime thirdDayTen = kStart + days(2) + hours(10);
  // 58 hours after the start with a period of 24 hours: two full periods have passed, so window 2
  // is running, counted from 0.
  EXPECT_EQ(daily->GetRecurrence(thirdDayTen), 2);
  ExpectRange(daily->GetNextDateRange(thirdDayTen), kStart + days(2), kStart + days(3));
  EXPECT_TRUE(daily->IsCountdownOngoing(thirdDayTen));

  // The end of the first day belongs to the second window.
  const DateTime firstEnd = kStart + days(1);
  // Exactly 24 hours give window 1. Since the end is excluded, the moment belongs to one window
  // and not to two.
  EXPECT_EQ(daily->GetRecurrence(firstEnd), 1);
  const auto second = daily->GetNextDateRange(firstEnd);
  ExpectRange(second, kStart + days(1), kStart + days(2));
  EXPECT_TRUE(second->IsWithinRange(firstEnd));
  EXPECT_FALSE(daily->GetDateRange(0)->IsWithinRange(firstEnd));

  // Far ahead, still windows.
  EXPECT_NE(daily->GetDateRange(100000), nullptr);
  // Before the start: window 0 is next.
  EXPECT_EQ(daily->GetRecurrence(kStart - hours(5)), 0);
  // Window 0 is reported as the next one before the start, but it is not running yet, so the
  // number alone does not tell whether a countdown is ongoing.
  EXPECT_FALSE(daily->IsCountdownOngoing(kStart - hours(5)));
}

TEST(Countdown, SingleHourWindow) {
  const auto hour = Make(kStart, DurationType::HOURS, 1, RecurType::NONE, 1, 1);
  EXPECT_EQ(hour->GetRecurrence(kStart), 0);
  EXPECT_TRUE(hour->IsCountdownOngoing(kStart));
  EXPECT_TRUE(hour->IsCountdownOngoing(kStart + minutes(59)));

  const DateTime later = kStart + hours(1);
  // The number moves on to 1 although just one window exists. It is GetDateRange that applies the
  // count and answers null.
  EXPECT_EQ(hour->GetRecurrence(later), 1);
  EXPECT_EQ(hour->GetDateRange(1), nullptr);
  EXPECT_EQ(hour->GetNextDateRange(later), nullptr);
  EXPECT_FALSE(hour->IsCountdownOngoing(later));
}

TEST(Countdown, RecurCountLimitsTheWindows) {
  const auto three = Make(kStart, DurationType::HOURS, 2, RecurType::DAILY, 1, 3);
  // With three windows the numbers are 0 to 2. The last starts two days after the first and lasts
  // two hours.
  ExpectRange(three->GetDateRange(2), kStart + days(2), kStart + days(2) + hours(2));
  EXPECT_EQ(three->GetDateRange(3), nullptr);
  // Past the last window nothing is next.
  EXPECT_EQ(three->GetNextDateRange(kStart + days(10)), nullptr);
  // The full range spans from the first start to the last end, gaps between windows included.
  ExpectRange(three->GetFullDateRange(), kStart, kStart + days(2) + hours(2));

  const auto endless = Make(kStart, DurationType::HOURS, 2, RecurType::DAILY, 1, 0);
  ExpectRange(endless->GetDateRange(3), kStart + days(3), kStart + days(3) + hours(2));
  // With no last window the end is the largest date.
  ExpectRange(endless->GetFullDateRange(), kStart, DateMath::kMaxDate);
}

TEST(Countdown, ZeroDateStartHasNoWindow) {
  const Countdown fresh;
  // A default countdown starts at the zero date, which stands for no start and not for a real
  // moment in the past.
  ASSERT_EQ(fresh.countdownStartDate, OptDate(kZeroDate));
  EXPECT_EQ(fresh.GetDateRange(0), nullptr);
  EXPECT_EQ(fresh.GetRecurrence(kStart), 0);
  EXPECT_FALSE(fresh.IsCountdownOngoing(kStart));

  // Even with a duration, the zero date means none.
  const auto zero = Make(kZeroDate, DurationType::DAYS, 1, RecurType::DAILY, 1, 0);
  EXPECT_EQ(zero->GetRecurrence(kStart), 0);
  EXPECT_EQ(zero->GetNextDateRange(kStart), nullptr);

  // A start missing altogether reads as the zero date.
  auto missing = Make(kStart, DurationType::DAYS, 1, RecurType::DAILY, 1, 0);
  // Removing the start must give the same answers as the zero date: no window, not ongoing.
  missing->countdownStartDate.reset();
  EXPECT_EQ(missing->GetDateRange(0), nullptr);
  EXPECT_FALSE(missing->IsCountdownOngoing(kStart));
}

TEST(Countdown, WindowsWithoutDurationEndAtTheLargestDate) {
  const auto permanent = Make(kStart, DurationType::PERMANENT, 3, RecurType::NONE, 1, 1);
  // Any later moment lies in window 0, since the window has neither a length nor a recurrence to
  // move past it.
  ExpectRange(permanent->GetNextDateRange(kStart + days(400)), kStart, DateMath::kMaxDate);
  EXPECT_TRUE(permanent->IsCountdownOngoing(kStart + days(400)));
  ExpectRange(permanent->GetFullDateRange(), kStart, DateMath::kMaxDate);

  const auto zeroLength = Make(kStart, DurationType::DAYS, 0, RecurType::NONE, 1, 1);
  // A length of 0 means no end here, not an empty window.
  ExpectRange(zeroLength->GetDateRange(0), kStart, DateMath::kMaxDate);
  // The largest date is the last millisecond of the year 9999.
  EXPECT_EQ(DateMath::kMaxDate - Day(9999, 12, 31), hours(23) + minutes(59) + std::chrono::seconds(59) +
                                                         milliseconds(999));
}

TEST(Countdown, WindowBeforeTheFirst) {
  // Yesterday's window of a recurring countdown before its second window.
  const auto daily = Make(kStart, DurationType::DAYS, 1, RecurType::DAILY, 1, 0);
  // The number is multiplied out even when negative: the start plus -1 times one day. This lets a
  // caller ask for the window before the current one.
  ExpectRange(daily->GetDateRange(-1), kStart - days(1), kStart);
  // A countdown that does not recur gives its only window for any number below 1.
  const auto once = Make(kStart, DurationType::DAYS, 1, RecurType::NONE, 1, 1);
  ExpectRange(once->GetDateRange(-1), kStart, kStart + days(1));
}

TEST(Countdown, FullRangeWithoutStartStaysOpen) {
  auto bounded = Make(kStart, DurationType::DAYS, 1, RecurType::DAILY, 2, 3);
  // Three windows every two days start on days 0, 2 and 4. The last one lasts a day, so the range
  // ends on day 5.
  ExpectRange(bounded->GetFullDateRange(), kStart, kStart + days(5));
  bounded->countdownStartDate.reset();
  // With no start the range has no bounds at all, although length and count are known. It is not
  // null, unlike the result of GetDateRange.
  const auto range = bounded->GetFullDateRange();
  ASSERT_NE(range, nullptr);
  EXPECT_FALSE(range->start);
  EXPECT_FALSE(range->end);
}

TEST(Countdown, AbsurdValuesSaturateInsteadOfOverflowing) {
  // Multiplying this amount by the milliseconds of a week does not fit 64 bits, so the length has
  // to stop at the largest value.
  const auto huge = Make(kStart, DurationType::WEEKS, std::numeric_limits<std::int64_t>::max() / 2,
                         RecurType::WEEKLY, std::numeric_limits<std::int64_t>::max(), 0);
  EXPECT_EQ(huge->GetDurationMillis(), std::numeric_limits<std::int64_t>::max());
  ExpectRange(huge->GetDateRange(0), kStart, DateMath::kMaxDate);
  // The fifth period lies beyond the largest date, so start and end both stop there and the window
  // has no length.
  ExpectRange(huge->GetDateRange(5), DateMath::kMaxDate, DateMath::kMaxDate);

  // Every second since year 2: the window number no longer fits 32 bits.
  const auto seconds = Make(Day(2, 1, 1), DurationType::SECONDS, 1, RecurType::SECONDLY, 1, 0);
  // Roughly 284 billion seconds have passed, far more than 2147483647, so the number is held at
  // that limit instead of wrapping to a negative one.
  EXPECT_EQ(seconds->GetRecurrence(Day(9000, 1, 1)), std::numeric_limits<std::int32_t>::max());
}

TEST(DateRange, BoundsAndMillis) {
  const DateRange range(kStart, kStart + hours(2));
  // A range of two hours is tried one millisecond around its bounds: the start is inside, the last
  // millisecond is inside, the end is already after.
  EXPECT_TRUE(range.IsBeforeRange(kStart - milliseconds(1)));
  EXPECT_TRUE(range.IsWithinRange(kStart));
  EXPECT_TRUE(range.IsWithinRange(kStart + hours(2) - milliseconds(1)));
  EXPECT_TRUE(range.IsAfterRange(kStart + hours(2)));
  EXPECT_EQ(range.GetRangeMillis(), 7'200'000);
  EXPECT_EQ(range.GetMillisToStart(kStart - minutes(1)), 60'000);
  // The distance is signed: a minute past the start gives -60,000.
  EXPECT_EQ(range.GetMillisToStart(kStart + minutes(1)), -60'000);
  EXPECT_EQ(range.GetMillisToEnd(kStart), 7'200'000);

  const DateRange openStart(std::nullopt, kStart);
  // With no start there is no before, even for the zero date.
  EXPECT_FALSE(openStart.IsBeforeRange(kZeroDate));
  EXPECT_TRUE(openStart.IsWithinRange(kZeroDate));
  EXPECT_EQ(openStart.GetMillisToStart(kStart), 0);
  // A length needs both bounds, and -1 says there is none. The distance to a missing bound is 0,
  // which a caller cannot tell from being exactly at it.
  EXPECT_EQ(openStart.GetRangeMillis(), -1);

  const DateRange openEnd(kStart, std::nullopt);
  EXPECT_FALSE(openEnd.IsAfterRange(DateMath::kMaxDate));
  EXPECT_EQ(openEnd.GetMillisToEnd(kStart), 0);
  EXPECT_EQ(openEnd.GetRangeMillis(), -1);
}

TEST(EventDateRange, Phases) {
  // The bounds are start, open, close, end and the end of visibility, on days 0, 1, 8, 10 and 13.
  const EventDateRange range(kStart, kStart + days(1), kStart + days(8), kStart + days(10), kStart + days(13));
  struct Row {
    DateTime at;
    bool ongoing, initializing, open, closed;
  };
  // A row at a bound shows that the phase beginning there has already started: day 1 is open and
  // no longer initializing, day 8 is closed. Closed is still a part of ongoing, so on day 10 both
  // are false.
  const Row rows[] = {
      {kStart - days(1), false, false, false, false},
      {kStart, true, true, false, false},
      {kStart + days(1), true, false, true, false},
      {kStart + days(8), true, false, false, true},
      {kStart + days(10), false, false, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(DateMath::MillisBetween(kStart, row.at));
    EXPECT_EQ(range.IsOngoing(row.at), row.ongoing);
    EXPECT_EQ(range.IsInitializing(row.at), row.initializing);
    EXPECT_EQ(range.IsOpen(row.at), row.open);
    EXPECT_EQ(range.IsClosed(row.at), row.closed);
  }
  EXPECT_EQ(range.GetMillisToOpen(kStart), DateMath::kDay);
  // Closing was on day 8, so day 9 is one day past it and the result is negative.
  EXPECT_EQ(range.GetMillisToClose(kStart + days(9)), -DateMath::kDay);

  const DateRange plain(kStart, std::nullopt);
  // Built from a plain range, the phases have no bounds of their own. The distances are 0 and the
  // range is neither open nor closed.
  const EventDateRange copied(plain, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(copied.start, OptDate(kStart));
  EXPECT_FALSE(copied.end);
  EXPECT_EQ(copied.GetMillisToOpen(kStart), 0);
  EXPECT_EQ(copied.GetMillisToClose(kStart), 0);
  EXPECT_FALSE(copied.IsOpen(kStart));
  EXPECT_FALSE(copied.IsClosed(kStart));
}

TEST(MultiCountdown, PrefersTheRunningWindowThenTheEarliest) {
  MultiCountdown multi;
  const DateTime now = kStart + days(5);
  // Started earlier, not running now: its next window lies ahead.
  multi.countdowns->push_back(Make(kStart, DurationType::HOURS, 1, RecurType::WEEKLY, 1, 0));
  // Running now.
  multi.countdowns->push_back(Make(kStart + days(4), DurationType::DAYS, 2, RecurType::NONE, 1, 1));
  // On day 5 the weekly countdown's next window starts on day 7. The second countdown runs from
  // day 4 to 6 and wins because it is running, not because of its place in the list.
  ExpectRange(multi.GetNextDateRange(now), kStart + days(4), kStart + days(6));
  EXPECT_TRUE(multi.IsCountdownOngoing(now));

  // Neither runs: the earlier start; with equal starts the later end.
  MultiCountdown later;
  const DateTime before = kStart - days(3);
  later.countdowns->push_back(Make(kStart + days(2), DurationType::DAYS, 1, RecurType::NONE, 1, 1));
  // A null entry must be skipped and must not end the search.
  later.countdowns->push_back(nullptr);
  later.countdowns->push_back(Make(kStart, DurationType::DAYS, 1, RecurType::NONE, 1, 1));
  later.countdowns->push_back(Make(kStart, DurationType::DAYS, 3, RecurType::NONE, 1, 1));
  later.countdowns->push_back(Make(kStart, DurationType::DAYS, 2, RecurType::NONE, 1, 1));
  // Three candidates start at kStart and last 1, 3 and 2 days. The three-day one stands between
  // the others, so neither the first nor the last match would do.
  ExpectRange(later.GetNextDateRange(before), kStart, kStart + days(3));
  EXPECT_FALSE(later.IsCountdownOngoing(before));

  MultiCountdown none;
  // A missing list behaves like the empty list checked at the end.
  none.countdowns.reset();
  EXPECT_EQ(none.GetNextDateRange(now), nullptr);
  EXPECT_FALSE(none.IsCountdownOngoing(now));
  EXPECT_EQ(MultiCountdown().GetNextDateRange(now), nullptr);
}

// One window of ten days from kStart. The arguments are offsets in milliseconds: forward from the
// start, back from the end, and forward from the end.
Ref<Event> TenDayEvent(std::int64_t openAfter, std::int64_t closeBefore, std::int64_t visibleAfter) {
  auto event = std::make_shared<Event>();
  event->eventType = "LEADERBOARD_WEEKLY";
  event->eventDates = std::make_shared<MultiCountdown>();
  event->eventDates->countdowns->push_back(Make(kStart, DurationType::DAYS, 10, RecurType::NONE, 1, 1));
  event->eventOpenMillisAfterStart = openAfter;
  event->eventCloseMillisBeforeEnd = closeBefore;
  event->eventVisibleMillisAfterEnd = visibleAfter;
  return event;
}

TEST(Event, OpensClosesAndStaysVisible) {
  // Opening is day 0 + 1 = 1, closing is 10 - 2 = 8, and visibility ends on 10 + 3 = 13.
  const auto event = TenDayEvent(DateMath::kDay, 2 * DateMath::kDay, 3 * DateMath::kDay);
  const auto range = event->GetNextEventDateRange(kStart + days(5));
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->start, OptDate(kStart));
  EXPECT_EQ(range->open, OptDate(kStart + days(1)));
  EXPECT_EQ(range->close, OptDate(kStart + days(8)));
  EXPECT_EQ(range->end, OptDate(kStart + days(10)));
  EXPECT_EQ(range->endVisible, OptDate(kStart + days(13)));

  EXPECT_TRUE(event->IsEventOngoing(kStart + days(5)));
  EXPECT_TRUE(event->IsEventOpen(kStart + days(5)));
  // Ongoing covers the whole window and open just the middle: half a day in is too early, and day
  // 9 is too late although the event still runs.
  EXPECT_FALSE(event->IsEventOpen(kStart + hours(12)));
  EXPECT_FALSE(event->IsEventOpen(kStart + days(9)));
  EXPECT_TRUE(event->IsEventOngoing(kStart + days(9)));

  // Day 11 lies after the end on day 10 and before day 13, so the finished window is still given.
  // During the window on day 5, and on day 14 when visibility is over, the answer is null.
  const auto past = event->GetPastVisibleEventDateRange(kStart + days(11));
  ASSERT_NE(past, nullptr);
  EXPECT_EQ(past->start, OptDate(kStart));
  EXPECT_EQ(past->end, OptDate(kStart + days(10)));
  EXPECT_EQ(event->GetPastVisibleEventDateRange(kStart + days(5)), nullptr);
  EXPECT_EQ(event->GetPastVisibleEventDateRange(kStart + days(14)), nullptr);
}

TEST(Event, LongOpeningDelayOpensAtTheEnd) {
  const auto event = TenDayEvent(20 * DateMath::kDay, 0, 0);
  const auto range = event->GetNextEventDateRange(kStart + days(5));
  ASSERT_NE(range, nullptr);
  // A delay of 20 days would lie outside the ten-day window, so opening is held at the end.
  // Closing is there too, with no offset, and no time is left to be open.
  EXPECT_EQ(range->open, OptDate(kStart + days(10)));
  EXPECT_EQ(range->close, OptDate(kStart + days(10)));
  EXPECT_EQ(range->endVisible, range->end);
  for (int day = 0; day <= 10; ++day) EXPECT_FALSE(event->IsEventOpen(kStart + days(day))) << day;
}

TEST(Event, MissingWindowsAnswerNone) {
  // An event without dates must answer false or null in each query instead of failing.
  Event event;
  EXPECT_FALSE(event.IsEventOngoing(kStart));
  EXPECT_FALSE(event.IsEventOpen(kStart));
  EXPECT_EQ(event.GetNextEventDateRange(kStart), nullptr);
  EXPECT_EQ(event.GetPastVisibleEventDateRange(kStart), nullptr);

  ConfigEvent config;
  EXPECT_FALSE(config.IsEventOngoing(Event::EventType::LEADERBOARD_WEEKLY, kStart));
  // The map is optional: the check above ran without it, and it must exist before entries are
  // added.
  config.configEvents.emplace();
  (*config.configEvents)["LEADERBOARD_WEEKLY"] = TenDayEvent(0, 0, 0);
  (*config.configEvents)["TOURNAMENT_B"] = nullptr;
  // With all offsets at 0 the event opens at its start, so on day 1 it is both ongoing and open.
  EXPECT_TRUE(config.IsEventOngoing(Event::EventType::LEADERBOARD_WEEKLY, kStart + days(1)));
  EXPECT_TRUE(config.IsEventOpen(Event::EventType::LEADERBOARD_WEEKLY, kStart + days(1)));
  // A type without an entry and a type with a null entry both answer false.
  EXPECT_FALSE(config.IsEventOngoing(Event::EventType::LEADERBOARD_MONTHLY, kStart + days(1)));
  EXPECT_FALSE(config.IsEventOpen(Event::EventType::TOURNAMENT_B, kStart + days(1)));
}

}  // namespace
}  // namespace model
