#pragma once
// Growing, jittered delays between reconnection attempts: base * 2^(n-1), moved up
// or down at random by up to `randomization` of itself, capped at `max`.
#include <chrono>
#include <cstdint>
#include <random>

namespace platform {

class ReconnectBackoff {
 public:
  ReconnectBackoff(std::chrono::milliseconds base, std::chrono::milliseconds max, double randomization,
                   std::uint32_t seed);

  // The delay before attempt `attempt` (1 for the first).
  std::chrono::milliseconds Delay(int attempt);

 private:
  std::chrono::milliseconds base_;
  std::chrono::milliseconds max_;
  double randomization_;
  std::mt19937 random_;
};

}  // namespace platform
