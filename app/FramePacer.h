#pragma once
// FramePacer: when the frame loop may begin its next frame. At a rate of its own
// (--fps, or headless) every frame lasts 1/rate. On vsync the swap waits for the
// display; a display that does not honour vsync (a virtual display, some drivers)
// returns from the swap at once, and then the frame is held to the display's
// refresh rate, so that a still menu does not spin a whole core.
#include <chrono>

namespace app {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr double kUnknownRefreshRate = 60.0;

  static FramePacer FixedRate(double fps);
  // `refreshRate` 0 or less: not known, taken as 60.
  static FramePacer OnVsync(double refreshRate);

  // The earliest start of the next frame, given when this one began and how long its
  // swap took.
  Clock::time_point NextFrameStart(Clock::time_point frameStart, Clock::duration swapTime) const;
  Clock::duration frameLength() const { return frameLength_; }

 private:
  FramePacer(Clock::duration frameLength, bool vsync) : frameLength_(frameLength), vsync_(vsync) {}
  Clock::duration frameLength_;
  bool vsync_;
};

}  // namespace app
