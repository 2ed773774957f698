/*
 * Turns a frame rate into the clock duration for which one frame is held.
 */
#include "app/FramePacer.h"

namespace app {

namespace {

FramePacer::Clock::duration LengthAt(double fps) {
  // The cast truncates to whole ticks: with nanosecond ticks, 60 gives 16666666.
  return std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

}  // namespace

FramePacer FramePacer::FixedRate(double fps) { return FramePacer(LengthAt(fps)); }

FramePacer FramePacer::OnVsync(double refreshRate) {
  return FramePacer(LengthAt(refreshRate > 0 ? refreshRate : kUnknownRefreshRate));
}

}  // namespace app
