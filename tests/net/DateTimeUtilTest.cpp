/*
 * Pins the date helpers to known results: a span of milliseconds becomes hour, minute and second
 * text, dates become Unix milliseconds, and an instant becomes local text. Tests that depend on
 * the time zone hold a ScopedZone for their whole body, because the zone is state of the whole
 * process.
 */
#include "net/DateTimeUtil.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

namespace net {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// Puts the process in a fixed zone (POSIX rules, no zone files needed).
class ScopedZone {
 public:
  // The old value is copied because setenv may invalidate the pointer from getenv; tzset then
  // makes the C library read the new zone.
  explicit ScopedZone(const char* zone) {
    if (const char* old = ::getenv("TZ")) old_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  // A variable that was absent is removed again, since an empty TZ is not the same as none.
  ~ScopedZone() {
    if (old_) {
      ::setenv("TZ", old_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST(DateTimeUtilTest, ConvertMillisToHMS) {
  struct Case {
    std::int64_t milliseconds;
    const char* text;
  };
  // 3,723,000 ms is 3600 + 120 + 3 seconds. Parts that are zero are left out, and with no part
  // left the last argument is the result.
  const Case cases[] = {
      {3'723'000, "1 Hour 2 Min 3 Sec"},
      {25 * 3'600'000LL, "1 Hour"},  // whole days are dropped
      {500, "--"},
      {0, "--"},
      {-90'000, "--"},
      {60'000, "1 Min"},
      {3'603'000, "1 Hour 3 Sec"},
      {86'399'999, "23 Hour 59 Min 59 Sec"},
      {59'999, "59 Sec"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateTimeUtil::ConvertMillisToHMS(c.milliseconds, "Hour", "Min", "Sec", "--"), c.text) << c.milliseconds;
  }
}

TEST(DateTimeUtilTest, UnixMillisecondsOfUniversalAndLocalDates) {
  ScopedZone zone("XST-7");  // seven hours east of UTC
  DateTimeUtil::DateTime utc{sys_days{2021y / 1 / 1}.time_since_epoch() + 123ms};
  EXPECT_EQ(DateTimeUtil::GetDateTimeInUnixMilliseconds(utc), 1'609'459'200'123);
  EXPECT_EQ(DateTimeUtil::GetDateTimeInUnixMilliseconds(DateTimeUtil::DateTime{}), 0);

  // 07:00 in a zone seven hours ahead is midnight UTC, so the result must equal the universal one.
  DateTimeUtil::LocalDateTime local{local_days{2021y / 1 / 1}.time_since_epoch() + 7h + 123ms};
  EXPECT_EQ(DateTimeUtil::GetDateTimeInUnixMilliseconds(local), 1'609'459'200'123);
}

TEST(DateTimeUtilTest, LocalDatesFollowDaylightSaving) {
  ScopedZone zone("EST5EDT,M3.2.0,M11.1.0");
  // Noon is 17:00 UTC in winter, five hours behind, and 16:00 UTC in summer, four hours behind.
  DateTimeUtil::LocalDateTime winter{local_days{2021y / 1 / 15}.time_since_epoch() + 12h};
  DateTimeUtil::LocalDateTime summer{local_days{2021y / 7 / 15}.time_since_epoch() + 12h};
  EXPECT_EQ(DateTimeUtil::GetDateTimeInUnixMilliseconds(winter),
            duration_cast<milliseconds>((sys_days{2021y / 1 / 15} + 17h).time_since_epoch()).count());
  EXPECT_EQ(DateTimeUtil::GetDateTimeInUnixMilliseconds(summer),
            duration_cast<milliseconds>((sys_days{2021y / 7 / 15} + 16h).time_since_epoch()).count());
}

TEST(DateTimeUtilTest, DateStringIsLocalOrADash) {
  ScopedZone zone("XST-7");
  EXPECT_EQ(DateTimeUtil::GetDateTimeString(std::nullopt, "%Y-%m-%d"), "-");
  // 20:30 UTC plus seven hours crosses into the next day and year.
  DateTimeUtil::DateTime instant{sys_days{2021y / 12 / 31}.time_since_epoch() + 20h + 30min};
  EXPECT_EQ(DateTimeUtil::GetDateTimeString(instant, "%Y-%m-%d %H:%M"), "2022-01-01 03:30");
  EXPECT_EQ(DateTimeUtil::GetDateTimeString(instant, ""), "");
}

}  // namespace
}  // namespace net
