#pragma once
// SdlAccelerometer: the window's source of the Accelerometer. Where SDL's sensor
// interface finds an accelerometer, each frame reads it; where the device has none
// (a desktop), the jolt key stands in: the frame it goes down reads a jolt of 3 g
// across the device, every other frame the device at rest.
#include <SDL.h>

namespace platform {

class Runtime;

class SdlAccelerometer {
 public:
  // SDL's name of the key that stands in for a jolt.
  static constexpr const char* kJoltKey = "F12";
  static constexpr float kJoltG = 3.0f;

  explicit SdlAccelerometer(Runtime& runtime);
  ~SdlAccelerometer();
  SdlAccelerometer(const SdlAccelerometer&) = delete;
  SdlAccelerometer& operator=(const SdlAccelerometer&) = delete;

  // After the window's events were taken (the key's state is this frame's).
  void Pump();
  bool hasSensor() const { return sensor_ != nullptr; }

 private:
  Runtime& runtime_;
  SDL_Sensor* sensor_ = nullptr;
};

}  // namespace platform
