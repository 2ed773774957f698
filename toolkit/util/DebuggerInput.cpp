/*
 * Opens the debug console on a sharp jolt, sensed by one persistent component. Initialize creates
 * it, OnStart prepares the threshold and filter, and OnUpdate smooths each reading and measures
 * how far it strays.
 */
#include "toolkit/util/DebuggerInput.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/input/Accelerometer.h"
#include "platform/services/DebugConsole.h"
#include "toolkit/util/DevelopmentBuild.h"

namespace toolkit {
namespace {

float SquaredLength(platform::Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

}  // namespace

DebuggerInput::DebuggerInput() : developmentBuild(kDevelopmentBuild) {}

void DebuggerInput::Initialize() {
  if (instance.get() != nullptr) return;
  platform::Runtime* runtime = platform::Runtime::Current();
  if (runtime == nullptr) return;
  platform::GameObject& object = runtime->CreateGameObject("DebuggerInput");
  instance = &object.AddComponent<DebuggerInput>();
  runtime->KeepAcrossLoads(object);
}

void DebuggerInput::OnStart() {
  // Squared to match SquaredLength, which avoids a square root per frame: the default 2 becomes 4.
  shakeDetectionThreshold *= shakeDetectionThreshold;
  lowPassFilterFactor = accelerometerUpdateInterval / lowPassKernelWidthInSeconds;
  lowPassValue = platform::Accelerometer::Of(runtime()).acceleration();
}

void DebuggerInput::OnUpdate() {
  if (!developmentBuild) return;
  const platform::Vector3 acceleration = platform::Accelerometer::Of(runtime()).acceleration();
  // The defaults give about 0.0167, closing a sixtieth of the gap per update; the clamp prevents
  // overshoot.
  const float factor = std::clamp(lowPassFilterFactor, 0.0f, 1.0f);
  lowPassValue = lowPassValue + (acceleration - lowPassValue) * factor;
  if (SquaredLength(acceleration - lowPassValue) >= shakeDetectionThreshold) platform::DebugConsole::Open();
}

}  // namespace toolkit
