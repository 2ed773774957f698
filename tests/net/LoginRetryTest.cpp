/*
 * Checks which login failures are repeated and how the wait between attempts grows. Time points
 * are passed in by hand, so the tests never sleep.
 */
#include "net/LoginRetry.h"

#include <gtest/gtest.h>

#include <vector>

namespace net {
namespace {

using namespace std::chrono_literals;
using Clock = LoginRetry::Clock;

TEST(LoginRetryTest, OnlyTheServersOwnFaultsAreTriedAgain) {
  struct Case {
    const char* status;
    bool retry;
  } const cases[] = {
      {"ERR_PROCESSING_ERROR", true},       {"ERR_DB_UPDATE_FAILED", true}, {"ERR_LOCK_FAILED", true},
      {"ERR_AUTHENTICATION_FAILED", false}, {"ERR_PLAYER_BANNED", false},   {"ERR_INVALID_PARAMS", false},
      {"ERR_SERVER_MAINTENANCE", false},    {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(LoginRetry::IsRetryable(c.status), c.retry) << c.status;
}

TEST(LoginRetryTest, EachRefusalWaitsTwiceAsLongUpToAMinute) {
  LoginRetry retry;
  Clock::time_point now{};
  std::vector<long long> delays;
  // The wait doubles from one second up to the cap: after 32000 ms comes 60000, not 64000. Each
  // round asks one millisecond early, on time and once more, since a schedule is used up when it
  // has been reported due.
  for (int i = 0; i < 9; ++i) {
    const auto delay = retry.Schedule(now);
    delays.push_back(delay.count());
    EXPECT_FALSE(retry.Due(now + delay - 1ms));
    EXPECT_TRUE(retry.Due(now + delay));
    EXPECT_FALSE(retry.Due(now + delay)) << "due once";
    now += delay;
  }
  EXPECT_EQ(delays, (std::vector<long long>{1000, 2000, 4000, 8000, 16000, 32000, 60000, 60000, 60000}));
}

TEST(LoginRetryTest, ResetForgetsTheWaitAndStartsAfresh) {
  LoginRetry retry;
  Clock::time_point now{};
  retry.Schedule(now);
  retry.Schedule(now);
  // The reset must clear both the pending attempt and the growth, so the next wait is 1000 ms
  // again.
  retry.Reset();
  EXPECT_FALSE(retry.Due(now + 1h)) << "nothing scheduled";
  EXPECT_EQ(retry.Schedule(now), 1000ms);
}

}  // namespace
}  // namespace net
