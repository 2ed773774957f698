/*
 * Converts instants and local clock readings to Unix milliseconds, and dates and durations to
 * display text. Instants already count UTC milliseconds and need no zone, while local readings and
 * formatted dates go through the C library, which applies the device's time zone. Nothing is kept
 * between calls.
 */
#include "net/DateTimeUtil.h"

#include <time.h>

#include <array>

namespace net {

std::int64_t DateTimeUtil::GetDateTimeInUnixMilliseconds(DateTime dateTime) {
  return dateTime.time_since_epoch().count();
}

std::int64_t DateTimeUtil::GetDateTimeInUnixMilliseconds(LocalDateTime dateTime) {
  using namespace std::chrono;
  // Rounding down, not toward zero, keeps the time of day between 0 and 24 hours for dates before
  // 1970 as well.
  auto days = floor<std::chrono::days>(dateTime);
  year_month_day date{days};
  hh_mm_ss<milliseconds> time{dateTime - days};
  std::tm fields{};
  // std::tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
  fields.tm_year = static_cast<int>(date.year()) - 1900;
  fields.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
  fields.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
  fields.tm_hour = static_cast<int>(time.hours().count());
  fields.tm_min = static_cast<int>(time.minutes().count());
  fields.tm_sec = static_cast<int>(time.seconds().count());
  fields.tm_isdst = -1;  // let the zone rules decide
  // The <chrono> zone database is not in this standard library yet; mktime reads TZ.
  std::time_t seconds = ::mktime(&fields);
  // std::tm holds whole seconds only, so the milliseconds are added back here: 12.345 seconds puts
  // 12 in tm_sec and adds 345.
  return static_cast<std::int64_t>(seconds) * 1000 + time.subseconds().count();
}

std::string DateTimeUtil::GetDateTimeString(const std::optional<DateTime>& dateTime, std::string_view format) {
  if (!dateTime) return "-";
  // One millisecond before 1970 belongs to second -1; plain division would give 0.
  std::time_t seconds =
      static_cast<std::time_t>(std::chrono::floor<std::chrono::seconds>(*dateTime).time_since_epoch().count());
  std::tm fields{};
  if (::localtime_r(&seconds, &fields) == nullptr) return "-";
  std::string pattern(format);
  if (pattern.empty()) return "";
  // strftime gives 0 both for "too small" and for an empty result; grow a few times.
  for (std::size_t size = 64; size <= 4096; size *= 4) {
    std::string text(size, '\0');
    std::size_t length = std::strftime(text.data(), text.size(), pattern.c_str(), &fields);
    if (length > 0) {
      text.resize(length);
      return text;
    }
  }
  // Reached when buffers of 64, 256, 1024 and 4096 bytes all gave length 0.
  return "";
}

std::string DateTimeUtil::ConvertMillisToHMS(std::int64_t milliseconds, std::string_view hourString,
                                             std::string_view minuteString, std::string_view secondString,
                                             std::string_view defaultString) {
  const std::int32_t seconds = static_cast<std::int32_t>(milliseconds / 1000) % 60;
  const std::int64_t minutes = (milliseconds / 60000) % 60;
  // Each unit keeps its remainder only: 90061000 ms is 25 hours, 1 minute and 1 second, and 25 %
  // 24 leaves 1 hour.
  const std::int64_t hours = (milliseconds / 3600000) % 24;
  const std::array<std::pair<std::int64_t, std::string_view>, 3> parts{
      {{hours, hourString}, {minutes, minuteString}, {seconds, secondString}}};
  std::string text;
  for (const auto& [value, word] : parts) {
    // Drops negative parts as well as zero ones. 999 ms leaves no part at all and so gives
    // defaultString.
    if (value < 1) continue;
    if (!text.empty()) text += ' ';
    text += std::to_string(value);
    text += ' ';
    text += word;
  }
  return text.empty() ? std::string(defaultString) : text;
}

}  // namespace net
