/*
 * Feeds the runtime's Accelerometer from the first SDL acceleration sensor that opens or, without
 * one, from the Keyboard's key-down state, so Pump needs that frame's key events taken first.
 */
#include "platform/input/SdlAccelerometer.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/input/Accelerometer.h"
#include "platform/input/Keyboard.h"

namespace platform {

SdlAccelerometer::SdlAccelerometer(Runtime& runtime) : runtime_(runtime) {
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
    for (int i = 0; i < SDL_NumSensors() && sensor_ == nullptr; ++i) {
      if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) sensor_ = SDL_SensorOpen(i);
    }
  }
  if (sensor_ != nullptr) {
    Log::Info(std::string("accelerometer: ") + SDL_SensorGetName(sensor_));
  } else {
    Log::Info(std::string("no accelerometer: the ") + kJoltKey + " key stands in for a jolt of the device");
  }
}

SdlAccelerometer::~SdlAccelerometer() {
  if (sensor_ != nullptr) SDL_SensorClose(sensor_);
  SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

void SdlAccelerometer::Pump() {
  Accelerometer& accelerometer = Accelerometer::Of(runtime_);
  if (sensor_ != nullptr) {
    // SDL_PumpEvents (the window's event loop) has brought the reading up to date.
    float data[3] = {0, 0, 0};
    if (SDL_SensorGetData(sensor_, data, 3) == 0) {
      // SDL reports metres per second squared, so a reading of 9.80665 becomes 1 g. A failed read
      // leaves the previous value in place.
      accelerometer.Set(Vector3{data[0], data[1], data[2]} * (1.0f / SDL_STANDARD_GRAVITY));
    }
    return;
  }
  const bool jolt = Keyboard::Of(runtime_).GetKeyDown(kJoltKey);
  // The jolt adds to gravity, giving {3, 0, -1}; holding the key does not prolong it, since
  // GetKeyDown ignores repeats.
  accelerometer.Set(jolt ? Accelerometer::kAtRest + Vector3{kJoltG, 0.0f, 0.0f} : Accelerometer::kAtRest);
}

}  // namespace platform
