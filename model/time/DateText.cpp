/*
 * Converts between instants and the date text of the wire. Format shifts an instant by the local
 * offset and prints the shifted wall clock; Parse reads a wall clock from fixed positions and
 * subtracts the offset it finds, or the local one if the text has none. Both treat the zero date
 * apart, so that it survives a round trip whatever the zone.
 */
#include "model/time/DateText.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace model {
namespace {

using std::chrono::days;
using std::chrono::floor;
using std::chrono::milliseconds;
using std::chrono::minutes;

// Checks the length itself, so callers may pass a position at or past the end. Signs and blanks
// are refused, and `out` changes only on success.
bool Digits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
  if (pos + count > text.size()) return false;
  int value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  return true;
}

}  // namespace

DateTime DateText::Now() { return floor<milliseconds>(std::chrono::system_clock::now()); }

int DateText::LocalOffsetMinutes(DateTime instant) {
  // Rounds towards the past: 1 ms before 1970 belongs to second -1, while truncation would give 0.
  const auto seconds = floor<std::chrono::seconds>(instant).time_since_epoch().count();
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return 0;
  return static_cast<int>(local.tm_gmtoff / 60);
}

std::string DateText::Format(DateTime instant) {
  // The zero date stands for "no date": a zone's historical offset (New York's
  // -04:56 of local mean time) would write it as year 0, which many readers refuse.
  // It keeps its wall clock with the offset in force now; nothing is written before
  // year 1.
  const bool zero = instant <= kZeroDate;
  const int offset = LocalOffsetMinutes(zero ? Now() : instant);
  const DateTime local = zero ? kZeroDate : std::max(instant + minutes(offset), kZeroDate);
  const auto day = floor<days>(local);
  const std::chrono::year_month_day ymd{day};
  // Subtracting the floored day leaves a time of day from 0 up to 24 h, also for dates before
  // 1970.
  const std::chrono::hh_mm_ss<milliseconds> time{local - day};
  // The sign is printed separately; -330 would otherwise give -5 and -30, where "-0530" is wanted.
  const int absOffset = offset < 0 ? -offset : offset;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%03d%c%02d%02d",
                static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()),
                static_cast<int>(time.subseconds().count()), offset < 0 ? '-' : '+', absOffset / 60,
                absOffset % 60);
  return buffer;
}

OptDate DateText::Parse(std::string_view text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The length test has to come before text[4] and text[7] are read.
  if (!Digits(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || !Digits(text, 5, 2, month) ||
      text[7] != '-' || !Digits(text, 8, 2, day)) {
    return std::nullopt;
  }
  std::size_t pos = 10;
  long long millis = 0;
  // The time is optional, and so are its seconds: a bare date is read as midnight.
  if (pos < text.size() && (text[pos] == 'T' || text[pos] == 't' || text[pos] == ' ')) {
    if (!Digits(text, pos + 1, 2, hour) || pos + 3 >= text.size() || text[pos + 3] != ':' ||
        !Digits(text, pos + 4, 2, minute)) {
      return std::nullopt;
    }
    pos += 6;
    if (pos < text.size() && text[pos] == ':') {
      if (!Digits(text, pos + 1, 2, second)) return std::nullopt;
      pos += 3;
      if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
        ++pos;
        const std::size_t start = pos;
        int scale = 100;
        // The first three digits count: ".5" gives 500 ms and ".1239" gives 123, as the scale has
        // dropped to 0 by the fourth. Further digits are still consumed, so that the zone is found
        // behind them.
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
          millis += (text[pos] - '0') * scale;
          scale /= 10;
          ++pos;
        }
        if (pos == start) return std::nullopt;
      }
    }
  }
  const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                        std::chrono::day{static_cast<unsigned>(day)}};
  // Second 60 admits a leap second, which rolls over: 23:59:60 becomes midnight of the next day.
  if (!ymd.ok() || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  const DateTime wall = DateTime{std::chrono::sys_days{ymd}.time_since_epoch()} + std::chrono::hours(hour) +
                        minutes(minute) + std::chrono::seconds(second) + milliseconds(millis);
  // The zero date's wall clock is the zero date under any offset (see Format).
  const bool zero = wall == kZeroDate;

  if (pos == text.size()) {
    // No zone: local wall time. Two tries find the offset in force at that wall time.
    DateTime guess = wall - minutes(LocalOffsetMinutes(wall));
    // The first lookup treats the wall time as if it were UTC, which near a clock change can pick
    // the offset from the wrong side; this one starts from the corrected instant.
    guess = wall - minutes(LocalOffsetMinutes(guess));
    return zero ? kZeroDate : guess;
  }
  if (text[pos] == 'Z' || text[pos] == 'z') {
    return pos + 1 == text.size() ? OptDate{wall} : std::nullopt;
  }
  if (text[pos] != '+' && text[pos] != '-') return std::nullopt;
  const int sign = text[pos] == '-' ? -1 : 1;
  int offHours = 0, offMinutes = 0;
  if (!Digits(text, pos + 1, 2, offHours)) return std::nullopt;
  pos += 3;
  if (pos < text.size()) {
    // The colon is optional, but anything after the hours must be exactly two minute digits:
    // "+08:" is refused.
    if (text[pos] == ':') ++pos;
    if (!Digits(text, pos, 2, offMinutes)) return std::nullopt;
    pos += 2;
  }
  if (pos != text.size() || offHours > 23 || offMinutes > 59) return std::nullopt;
  // The sign covers hours and minutes together: 12:00 at "+0530" is 06:30 UTC, at "-0530" 17:30
  // UTC.
  return zero ? kZeroDate : wall - minutes(sign * (offHours * 60 + offMinutes));
}

}  // namespace model
