/*
 * Reads the steady clock in whole milliseconds and blocks the calling thread for sleeps, ignoring
 * zero or negative times.
 */
#include "engine/SteadySearchClock.h"

#include <chrono>
#include <thread>

namespace engine {

std::int64_t SteadySearchClock::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SteadySearchClock::SleepMs(std::int64_t ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

SteadySearchClock& SteadySearchClock::Instance() {
  // Built on the first call; C++ makes that thread-safe.
  static SteadySearchClock clock;
  return clock;
}

}  // namespace engine
