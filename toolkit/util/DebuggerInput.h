#pragma once
// DebuggerInput: the shake hook. Installed before the first scene in every build;
// in development builds a jolt of the device (the acceleration leaving its smoothed
// value by shakeDetectionThreshold g or more) opens the debug console.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace toolkit {

class DebuggerInput final : public platform::Component {
 public:
  static inline platform::Ref<DebuggerInput> instance;
  // Creates the hook's object, kept across scene loads, unless it exists already.
  static void Initialize();

  float accelerometerUpdateInterval = 1.0f / 60.0f;
  float lowPassKernelWidthInSeconds = 1.0f;
  float shakeDetectionThreshold = 2.0f;
  float lowPassFilterFactor = 0.0f;
  platform::Vector3 lowPassValue{};
  // What this build is; a test of a release build's behaviour clears it.
  bool developmentBuild;

  DebuggerInput();
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace toolkit
