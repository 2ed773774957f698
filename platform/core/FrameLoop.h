#pragma once
// FrameLoop: the runtime's clocks and one frame, Runtime::Step(dt), in this order:
//   1. clocks          real time += dt; scaled time += dt * timeScale
//   2. input           systems of FrameStage::Input (pointer routing)
//   3. dispatch        the primary, then the secondary main-thread queue
//   4. starts          OnStart of components that became ready since last frame
//   5. fixed steps     OnFixedUpdate for every fixed step now due (new components included)
//   6. updates         OnUpdate, in execution order
//   7. routines        waits that are due resume
//   8. delayed calls   calls that are due run
//   9. tweens          systems of FrameStage::Tweens
//  10. end of frame    deferred destroys, then scene loads (and async load steps)
//  11. render          systems of FrameStage::Render (none when headless)
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Time.h"

namespace platform {

class Runtime;

enum class FrameStage { Input, Tweens, Render };
using SystemId = std::uint64_t;

class FrameLoop {
 public:
  FrameLoop(Runtime& runtime, int maxFixedStepsPerFrame);
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;
  ~FrameLoop();

  void Step(float dt);
  const Time& time() const { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale < 0.0f ? 0.0f : scale; }
  void SetFixedDeltaTime(float seconds);

  SystemId AddSystem(FrameStage stage, std::function<void(Runtime&)> system);
  void RemoveSystem(SystemId id);

 private:
  struct System;
  void AdvanceClocks(float dt);
  void RunFixedSteps();
  void RunSystems(FrameStage stage);

  Runtime& runtime_;
  int maxFixedStepsPerFrame_;
  Time time_;
  double fixedAccumulator_ = 0.0;
  std::vector<std::unique_ptr<System>> systems_;
  SystemId nextSystemId_ = 1;
};

}  // namespace platform
