#include "net/LoginRetry.h"

#include <algorithm>

namespace net {

bool LoginRetry::IsRetryable(std::string_view status) {
  // The server's own faults; a refusal of the keys themselves stays a refusal.
  return status == "ERR_PROCESSING_ERROR" || status == "ERR_DB_UPDATE_FAILED" || status == "ERR_LOCK_FAILED";
}

std::chrono::milliseconds LoginRetry::Schedule(Clock::time_point now) {
  const std::chrono::milliseconds delay = delay_;
  due_ = now + delay;
  delay_ = std::min(delay_ * 2, kMaxDelay);
  return delay;
}

bool LoginRetry::Due(Clock::time_point now) {
  if (!due_ || now < *due_) return false;
  due_.reset();
  return true;
}

void LoginRetry::Reset() {
  delay_ = kFirstDelay;
  due_.reset();
}

}  // namespace net
