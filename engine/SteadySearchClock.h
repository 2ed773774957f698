#pragma once

#include "engine/SearchClock.h"

namespace engine {

// The monotonic system clock.
class SteadySearchClock final : public SearchClock {
 public:
  std::int64_t NowMs() override;
  void SleepMs(std::int64_t ms) override;

  // One shared instance; it holds no state.
  static SteadySearchClock& Instance();
};

}  // namespace engine
