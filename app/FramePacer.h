#pragma once
// FramePacer: when the frame loop may begin its next frame. At a rate of its own
// (--fps, or headless) every frame lasts 1/rate. On vsync the swap waits for the
// display; a display that does not honour vsync (a virtual display, some drivers)
// returns from the swap as soon as it has drawn, and the loop would spin a whole
// core on a still menu, so a frame is also held to the display's refresh rate.
// Where vsync holds, the swap has already used that time and the hold costs nothing.
#include <chrono>

namespace app {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr double kUnknownRefreshRate = 60.0;

  static FramePacer FixedRate(double fps);
  // `refreshRate` 0 or less: not known, taken as 60.
  static FramePacer OnVsync(double refreshRate);

  // The earliest start of the next frame, given when this one began.
  Clock::time_point NextFrameStart(Clock::time_point frameStart) const { return frameStart + frameLength_; }
  Clock::duration frameLength() const { return frameLength_; }

 private:
  explicit FramePacer(Clock::duration frameLength) : frameLength_(frameLength) {}
  Clock::duration frameLength_;
};

}  // namespace app
