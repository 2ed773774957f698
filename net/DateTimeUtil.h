#pragma once
// Date helpers for display texts. Instants are UTC inside the program (the same
// type as the records' dates); a local wall-clock reading is a local_time.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace net {

class DateTimeUtil {
 public:
  using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;
  using LocalDateTime = std::chrono::local_time<std::chrono::milliseconds>;

  // Milliseconds since 1970-01-01T00:00:00Z.
  static std::int64_t GetDateTimeInUnixMilliseconds(DateTime dateTime);
  // A reading of the device's clock, placed in the device's time zone first.
  static std::int64_t GetDateTimeInUnixMilliseconds(LocalDateTime dateTime);

  // "-" for no date; otherwise the date in the device's local time, written with a
  // strftime format ("%Y-%m-%d %H:%M").
  static std::string GetDateTimeString(const std::optional<DateTime>& dateTime, std::string_view format);

  // "1 Hour 2 Min 3 Sec" from the non-zero hours (whole days dropped), minutes and
  // seconds, each as its number, a space and its word; defaultString when all are zero.
  static std::string ConvertMillisToHMS(std::int64_t milliseconds, std::string_view hourString,
                                        std::string_view minuteString, std::string_view secondString,
                                        std::string_view defaultString);
};

}  // namespace net
