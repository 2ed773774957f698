/*
 * Estimates how far the device clock runs ahead of the server's and derives server time from that.
 * Each reply offers a new estimate, which is merged into a shared atomic value.
 */
#include "net/ServerClockOffset.h"

#include <chrono>
#include <cmath>

namespace net {

double ServerClockOffset::Next(double stored, model::DateTime serverTime, model::DateTime now) {
  // Taken as it stands, a missing server time would move the server clock by two
  // thousand years.
  if (serverTime == model::kZeroDate || serverTime.time_since_epoch().count() == 0) return stored;
  const double d = static_cast<double>((now - serverTime).count());
  // With 600 stored, a reply giving 450 replaces it, 900 is ignored, and 5700 replaces it because
  // the gap of 5100 exceeds the limit.
  if (stored == 0.0 || std::abs(stored - d) > kResetMilliseconds || stored > d) return d;
  return stored;
}

void ServerClockOffset::Update(std::atomic<double>& stored, const model::ResponseMessage& reply) {
  const model::DateTime now = Now();
  double current = stored.load();
  // A failed exchange reloads current, so the rule is applied again to the newer value.
  while (!stored.compare_exchange_weak(current, Next(current, reply.responseServerTime, now))) {
  }
}

model::DateTime ServerClockOffset::ServerTime(double offsetMilliseconds) {
  return Now() - std::chrono::milliseconds(std::llround(offsetMilliseconds));
}

model::DateTime ServerClockOffset::Now() {
  return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

}  // namespace net
