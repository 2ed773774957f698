#pragma once
#include "platform/ui/PointerEventData.h"

namespace platform {

// Implemented by components that take pointer events (Button, EventTrigger). The
// event system hands an event to the nearest object, from the hit one up, that
// has a component handling it.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool HandlesPointer(PointerEventType type) const = 0;
  virtual void OnPointer(const PointerEventData& data) = 0;
  // A drag handler that follows the pointer from the first move (a slider's knob),
  // rather than after the drag threshold (a scroll view, so taps still click).
  virtual bool DragsWithoutThreshold() const { return false; }
};

}  // namespace platform
