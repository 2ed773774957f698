#pragma once
// When to log in again after the server refused a login for a fault of its own (a
// processing or storage error, such as its disk being full): first after a second,
// then after twice as long each time, up to a minute. A success or a new connection
// starts afresh. Main thread only; the clock is the caller's.
#include <chrono>
#include <optional>
#include <string_view>

namespace net {

class LoginRetry {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kFirstDelay{1000};
  static constexpr std::chrono::milliseconds kMaxDelay{60000};

  // Whether a login refused with this status may succeed when tried again.
  static bool IsRetryable(std::string_view status);

  // A refusal: the next try falls due after the returned delay.
  std::chrono::milliseconds Schedule(Clock::time_point now);
  // True once, when the scheduled try has fallen due.
  bool Due(Clock::time_point now);
  void Reset();

 private:
  std::chrono::milliseconds delay_ = kFirstDelay;
  std::optional<Clock::time_point> due_;
};

}  // namespace net
