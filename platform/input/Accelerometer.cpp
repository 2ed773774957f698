#include "platform/input/Accelerometer.h"

#include <memory>
#include <unordered_map>

#include "platform/core/Runtime.h"

namespace platform {

Accelerometer& Accelerometer::Of(Runtime& runtime) {
  // Held by a system of the runtime (one that does nothing), so it goes with the runtime.
  static std::unordered_map<const Runtime*, std::weak_ptr<Accelerometer>> sensors;
  if (auto found = sensors.find(&runtime); found != sensors.end()) {
    if (auto sensor = found->second.lock()) return *sensor;
  }
  auto sensor = std::make_shared<Accelerometer>();
  sensors[&runtime] = sensor;
  runtime.AddSystem(FrameStage::Render, [sensor](Runtime&) {});
  return *sensor;
}

}  // namespace platform
