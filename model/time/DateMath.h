#pragma once
// Millisecond arithmetic of the configuration's time windows. The server's values are
// 64-bit and unchecked; here every product and sum saturates and every date stays
// within the zero date and the largest date, so a hostile or absurd configuration
// gives far-off windows instead of overflow.
#include <cstdint>

#include "model/codec/Types.h"

namespace model {

class DateMath {
 public:
  // 9999-12-31T23:59:59.999Z: the end of a window that never ends.
  static constexpr DateTime kMaxDate = DateTime{
      std::chrono::sys_days{std::chrono::year{9999} / 12 / 31}.time_since_epoch() + std::chrono::hours(23) +
      std::chrono::minutes(59) + std::chrono::seconds(59) + std::chrono::milliseconds(999)};

  static constexpr std::int64_t kSecond = 1000;
  static constexpr std::int64_t kMinute = 60 * kSecond;
  static constexpr std::int64_t kHour = 60 * kMinute;
  static constexpr std::int64_t kDay = 24 * kHour;
  static constexpr std::int64_t kWeek = 7 * kDay;

  static std::int64_t Mul(std::int64_t a, std::int64_t b);
  static std::int64_t Add(std::int64_t a, std::int64_t b);
  static std::int64_t Sub(std::int64_t a, std::int64_t b);

  // date + millis, kept within [kZeroDate, kMaxDate].
  static DateTime AddMillis(DateTime date, std::int64_t millis);
  // Whole milliseconds from `from` to `to` (negative when `to` is earlier).
  static std::int64_t MillisBetween(DateTime from, DateTime to);
};

}  // namespace model
