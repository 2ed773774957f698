/*
 * Replaces 64-bit results that do not fit with the nearest limit, using the compiler's
 * overflow-checking built-ins. The date functions build on these helpers, and AddMillis narrows
 * the result further to the permitted dates.
 */
#include "model/time/DateMath.h"

#include <limits>

namespace model {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

}  // namespace

std::int64_t DateMath::Mul(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (!__builtin_mul_overflow(a, b, &out)) return out;
  // A product overflows only with two nonzero factors, so equal signs mean too large and different
  // signs too small.
  return (a < 0) == (b < 0) ? kMax : kMin;
}

std::int64_t DateMath::Add(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (!__builtin_add_overflow(a, b, &out)) return out;
  // A sum overflows only when both operands share a sign, so the sign of b gives the direction.
  return b > 0 ? kMax : kMin;
}

std::int64_t DateMath::Sub(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (!__builtin_sub_overflow(a, b, &out)) return out;
  return b < 0 ? kMax : kMin;
}

DateTime DateMath::AddMillis(DateTime date, std::int64_t millis) {
  const std::int64_t base = date.time_since_epoch().count();
  const std::int64_t low = kZeroDate.time_since_epoch().count();
  const std::int64_t high = kMaxDate.time_since_epoch().count();
  std::int64_t sum = Add(base, millis);
  // The comparison works because Add saturated; a wrapped sum would land at the wrong limit.
  if (sum < low) sum = low;
  if (sum > high) sum = high;
  return DateTime{std::chrono::milliseconds(sum)};
}

std::int64_t DateMath::MillisBetween(DateTime from, DateTime to) {
  return Sub(to.time_since_epoch().count(), from.time_since_epoch().count());
}

}  // namespace model
