#pragma once
// Accelerometer: the device's acceleration in g (gravity included, as a phone's
// sensor reports it) as scene code reads it each frame. The window feeds it from
// SDL's sensor (SdlAccelerometer); headless runs and tests set it directly. Until
// anything sets it, the device lies still, face up.
#include "platform/core/Vector3.h"

namespace platform {

class Runtime;

class Accelerometer {
 public:
  static constexpr Vector3 kAtRest{0.0f, 0.0f, -1.0f};

  static Accelerometer& Of(Runtime& runtime);

  Vector3 acceleration() const { return acceleration_; }
  void Set(Vector3 acceleration) { acceleration_ = acceleration; }

 private:
  Vector3 acceleration_ = kAtRest;
};

}  // namespace platform
