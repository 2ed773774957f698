/*
 * Checks the texts NumberText makes from doubles and 64-bit integers: grouping, decimals, rounding
 * and the fallback for unknown formats.
 */
#include "toolkit/util/NumberText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace toolkit {
namespace {

TEST(NumberTextTest, FormatsAsTheScreensWriteNumbers) {
  struct Case {
    double value;
    const char* format;
    const char* text;
  };
  // Halves round away from zero, so 0.5 gives "1", where rounding to even would give "0". A result
  // of zero loses its minus sign, and unreadable formats act like N0.
  const Case cases[] = {
      {0.0, "N0", "0"},           {999.0, "N0", "999"},       {1000.0, "N0", "1,000"},
      {12345.6, "N0", "12,346"},  {-1500.0, "N0", "-1,500"},  {1234567.891, "N2", "1,234,567.89"},
      {1234.5, "F1", "1234.5"},   {0.5, "N0", "1"},           {-0.4, "N0", "0"},
      {1500.0, "bogus", "1,500"}, {1500.0, "Nx", "1,500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumberText::Format(c.value, c.format), c.text);
  }
}

TEST(NumberTextTest, WholeNumbersKeepEveryDigit) {
  // This is 2^53 + 1, which a double cannot hold, so integers must not pass through one. The
  // minimum below has no positive int64 counterpart, so simply negating it would overflow.
  EXPECT_EQ(NumberText::Format(std::int64_t{9007199254740993}), "9,007,199,254,740,993");
  EXPECT_EQ(NumberText::Format(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");
  EXPECT_EQ(NumberText::Format(std::int64_t{1250}, "N2"), "1,250.00");
}

}  // namespace
}  // namespace toolkit
