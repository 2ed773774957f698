/*
 * Computes the wait before a reconnection attempt from the attempt number and a seeded random
 * generator.
 */
#include "platform/socketio/ReconnectBackoff.h"

#include <algorithm>
#include <cmath>

namespace platform {

// max_ is raised to at least base_, which works because base_ is declared, and so initialised,
// first.
ReconnectBackoff::ReconnectBackoff(std::chrono::milliseconds base, std::chrono::milliseconds max,
                                   double randomization, std::uint32_t seed)
    : base_(std::max(base, std::chrono::milliseconds(0))),
      max_(std::max(max, base_)),
      randomization_(std::clamp(randomization, 0.0, 1.0)),
      random_(seed) {}

// With base 1000, max 5000 and randomization 0.5, attempt 3 gives 4000, moved to somewhere from
// 2000 to 6000 and then cut to 5000 at most. Attempts below 1 count as the first.
std::chrono::milliseconds ReconnectBackoff::Delay(int attempt) {
  int exponent = std::clamp(attempt - 1, 0, 40);
  double ms = std::min(static_cast<double>(base_.count()) * std::pow(2.0, exponent), static_cast<double>(max_.count()));
  if (randomization_ > 0) {
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    ms += unit(random_) * randomization_ * ms;
  }
  ms = std::clamp(ms, 0.0, static_cast<double>(max_.count()));
  return std::chrono::milliseconds(static_cast<long long>(ms));
}

}  // namespace platform
