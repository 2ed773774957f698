#include "app/FramePacer.h"

namespace app {

namespace {

FramePacer::Clock::duration LengthAt(double fps) {
  return std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

}  // namespace

FramePacer FramePacer::FixedRate(double fps) { return FramePacer(LengthAt(fps), false); }

FramePacer FramePacer::OnVsync(double refreshRate) {
  return FramePacer(LengthAt(refreshRate > 0 ? refreshRate : kUnknownRefreshRate), true);
}

FramePacer::Clock::time_point FramePacer::NextFrameStart(Clock::time_point frameStart,
                                                         Clock::duration swapTime) const {
  // A swap that waited for the display took a good part of a refresh; one that took
  // a tenth of it or less did not wait, and the loop waits instead. Holding an
  // honoured vsync's frame to one refresh costs nothing: the swap already did.
  if (vsync_ && swapTime > frameLength_ / 10) return frameStart;
  return frameStart + frameLength_;
}

}  // namespace app
