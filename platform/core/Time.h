#pragma once
#include <cstdint>

namespace platform {

// The runtime's clocks for the current frame. Scaled time drives waits, tweens and
// fixed steps; unscaled time is the real time handed to Runtime::Step.
struct Time {
  double time = 0.0;          // scaled seconds since the runtime began
  double unscaledTime = 0.0;  // real seconds since the runtime began
  float deltaTime = 0.0f;     // scaled seconds of this frame
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  double fixedTime = 0.0;          // scaled time of the last fixed step
  std::uint64_t frameCount = 0;    // 1 during the first Step
};

}  // namespace platform
