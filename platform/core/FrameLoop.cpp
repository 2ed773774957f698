/*
 * Advances the clocks and takes the Runtime through the stages of one frame. Step updates time_
 * first, because the fixed steps and the delayed calls read it. Systems of all stages share one
 * list, from which RunSystems picks those of the stage it is given.
 */
#include "platform/core/FrameLoop.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace platform {

struct FrameLoop::System {
  SystemId id = 0;
  FrameStage stage = FrameStage::Input;
  std::function<void(Runtime&)> run;
  bool removed = false;
};

FrameLoop::FrameLoop(Runtime& runtime, int maxFixedStepsPerFrame)
    : runtime_(runtime), maxFixedStepsPerFrame_(maxFixedStepsPerFrame) {}

FrameLoop::~FrameLoop() = default;

void FrameLoop::Step(float dt) {
  AdvanceClocks(dt);                                   // 1
  RunSystems(FrameStage::Input);                       // 2
  runtime_.primaryQueue().Drain();                     // 3
  runtime_.secondaryQueue().Drain();
  runtime_.RunStarts();                                // 4
  RunFixedSteps();                                     // 5
  runtime_.RunTrackedHook("OnUpdate", &Component::OnUpdate);  // 6
  runtime_.routines_.RunDue();                         // 7
  runtime_.delayed_.RunDue(time_.time);                // 8
  RunSystems(FrameStage::Tweens);                      // 9
  runtime_.FlushDestroys();                            // 10
  runtime_.loader_.ProcessLoads();
  RunSystems(FrameStage::Render);                      // 11
}

void FrameLoop::AdvanceClocks(float dt) {
  if (!(dt >= 0.0f)) dt = 0.0f;  // also catches NaN
  ++time_.frameCount;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
}

void FrameLoop::SetFixedDeltaTime(float seconds) {
  // Zero, negative and NaN values are ignored. A step of zero would keep the loop in RunFixedSteps
  // going until it hit the cap.
  if (seconds > 0.0f) time_.fixedDeltaTime = seconds;
}

void FrameLoop::RunFixedSteps() {
  // Scaled time is added, so a time scale of 0 adds nothing. With a step of 0.02 and 0.05
  // accumulated, two steps run and 0.01 carries over to the next frame.
  fixedAccumulator_ += time_.deltaTime;
  const double step = time_.fixedDeltaTime;
  int steps = 0;
  // A small tolerance so that float frame times that add up to a step count as one.
  while (fixedAccumulator_ + 1e-9 >= step) {
    // At the cap the backlog is dropped, so a slow frame does not burden the next ones: with a cap
    // of 5 and 8 steps owed, 5 run and 3 are lost.
    if (steps == maxFixedStepsPerFrame_) {
      fixedAccumulator_ = 0.0;
      break;
    }
    fixedAccumulator_ -= step;
    time_.fixedTime += step;
    ++steps;
    runtime_.RunTrackedHook("OnFixedUpdate", &Component::OnFixedUpdate);
  }
}

void FrameLoop::RunSystems(FrameStage stage) {
  // The count is taken once, so a system added during the pass waits for a later one. Indexing
  // also stays valid when that addition reallocates systems_.
  const std::size_t count = systems_.size();
  for (std::size_t i = 0; i < count; ++i) {
    System& system = *systems_[i];
    if (system.removed || system.stage != stage) continue;
    try {
      system.run(runtime_);
    } catch (const std::exception& e) {
      Log::Error(std::string("frame system failed: ") + e.what());
    } catch (...) {
      Log::Error("frame system failed");
    }
  }
  std::erase_if(systems_, [](const std::unique_ptr<System>& s) { return s->removed; });
}

SystemId FrameLoop::AddSystem(FrameStage stage, std::function<void(Runtime&)> system) {
  auto entry = std::make_unique<System>();
  entry->id = nextSystemId_++;
  entry->stage = stage;
  entry->run = std::move(system);
  const SystemId id = entry->id;
  systems_.push_back(std::move(entry));
  return id;
}

void FrameLoop::RemoveSystem(SystemId id) {
  for (auto& system : systems_) {
    // Only marked here, so a system may remove itself while it runs. RunSystems skips marked
    // entries and erases them after its loop.
    if (system->id == id) system->removed = true;
  }
}

}  // namespace platform
