#pragma once

#include <cstdint>

namespace engine {

// The time source of a search: tests give one they can step, the game the steady clock.
class SearchClock {
 public:
  virtual ~SearchClock() = default;
  // Milliseconds on a monotonic scale; only differences are used.
  virtual std::int64_t NowMs() = 0;
  // Blocks the calling thread (the search's minimum thinking time).
  virtual void SleepMs(std::int64_t ms) = 0;
};

}  // namespace engine
