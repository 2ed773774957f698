#pragma once
// TweenManager: the running top-level tweens of one Runtime. It plugs into the
// runtime's tween stage (FrameStage::Tweens) the first time it is asked for, and
// steps every tween by the frame's scaled time. A tween added during a frame takes
// its first step on the next frame, so its first step is time that passed after it
// was made. A tween whose target died is dropped without callbacks; one that
// completes or is killed is dropped after its callbacks. A callback that throws is
// logged and ends its tween, not the frame.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace platform {

class Runtime;

class TweenManager {
 public:
  // The manager of `runtime`, made and hooked into its frame on first use; it lives
  // as long as the runtime.
  static TweenManager& Of(Runtime& runtime);

  explicit TweenManager(Runtime& runtime);
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void Add(TweenPtr tween);
  // One tween stage: every tween advances by dt seconds.
  void Update(float dt);

  // Top-level tweens whose target is `target`; returns how many.
  int Kill(const Object& target, bool complete = false);
  int Complete(const Object& target);
  int Rewind(const Object& target);
  bool IsTweening(const Object& target) const;
  int KillAll(bool complete = false);
  // Top-level tweens still running (nested, completed and killed ones not counted).
  std::size_t activeCount() const;

 private:
  std::vector<TweenPtr> Matching(const Object& target) const;
  void Sweep();

  Runtime& runtime_;
  std::vector<TweenPtr> tweens_;
  std::vector<TweenPtr> added_;  // added while tweens_ is being stepped
  bool stepping_ = false;
};

}  // namespace platform
