#pragma once
// Tween: something that changes over time, seen through normalised time.
//
// Every tween is a function of its own local time: a delay, then `loops` runs of
// `duration` seconds (Restart: each run from the start; Yoyo: every other run
// backwards). Goto(time) moves it to a local time and fires the callbacks crossed on
// the way, so a tween reaches the same state whatever the frame rate: a large step
// still applies the end of every loop it jumps over, in order. Subclasses only see
// Update(t), t the eased fraction of one run (0 start, 1 end; back eases overshoot).
//
//   auto fade = Tweens::Fade(group, 1.0f, 0.3f);
//   fade->SetDelay(0.1f).SetEase(Ease::OutCubic).OnComplete([] { ... });
//
// Top-level tweens are owned and stepped by the TweenManager of their runtime;
// tweens inside a Sequence are driven by it instead. A tween may name a target
// object: it dies with it (no further updates or callbacks) and can be killed or
// completed through it.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace platform {

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Callback = std::function<void()>;
  static constexpr int kInfiniteLoops = -1;

  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // --- settings (before it starts; a nested tween's settings are read by its sequence) ---
  Tween& SetDelay(float seconds);
  // loops < 0: forever (inside a sequence: once). 0 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetEase(Ease ease);
  Tween& SetEase(EaseFunction ease);
  Tween& SetTarget(const Object& target);
  // The end value is an offset from the start value read when the tween begins.
  Tween& SetRelative(bool relative = true);

  // --- callbacks ---
  Tween& OnStart(Callback call);         // once, when the delay is over
  Tween& OnUpdate(Callback call);        // after every change of state
  Tween& OnStepComplete(Callback call);  // at the end of every loop
  Tween& OnComplete(Callback call);      // at the end of the last loop
  Tween& OnKill(Callback call);          // when it is killed or completed (not when its target dies)

  // --- control ---
  // Stops it where it is (with `complete`, first jumps to the end as Complete does).
  void Kill(bool complete = false);
  // Jumps to the end state, runs the completion callbacks, and is done. A tween that
  // loops forever ends at the end of its current loop.
  void Complete();
  // Advances by dt seconds; returns the part of dt it did not need (non-zero only
  // once it has completed), so whatever follows starts exactly where it ended.
  float Step(float dt);
  // Moves to `time` seconds of local time (delay included), forwards or backwards.
  void Goto(double time);
  // A paused tween keeps its state and is not advanced until played again.
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }
  // Back to the state before its delay, paused; the start values it read stay.
  void Rewind();
  // Rewinds and plays again, delay included.
  void Restart();

  // --- state ---
  float delay() const { return delay_; }
  float duration() const { return duration_; }
  int loops() const { return loops_; }
  LoopType loopType() const { return loopType_; }
  // Delay plus every loop; infinite for a tween that loops forever.
  double FullDuration() const;
  double elapsed() const { return elapsed_; }
  bool begun() const { return begun_; }
  bool isComplete() const { return completed_; }
  bool isKilled() const { return killed_; }
  // Neither killed, nor completed, nor dead with its target.
  bool isActive() const;
  bool isNested() const { return nested_; }
  bool isPaused() const { return paused_; }
  bool isRelative() const { return relative_; }
  bool hasTarget() const { return hasTarget_; }
  std::uint64_t targetId() const { return targetId_; }
  // True when it has a target and that target has been destroyed.
  bool targetGone() const { return hasTarget_ && !target_; }

 protected:
  Tween(float duration, Ease ease);
  // Length of one run; a length of zero is raised to a tiny one here, once, so that
  // the per-frame code divides without checking.
  void SetDurationInternal(float duration);
  // Once, when the delay is over: capture start values.
  virtual void OnBegin() {}
  virtual void Update(float t) = 0;

 private:
  friend class Sequence;
  friend class TweenManager;
  void UpdateRun(double fraction);  // fraction of one run, before easing
  void Fire(const Callback& call);
  void FinishKill();

  float duration_ = 0.0f;
  float delay_ = 0.0f;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_;
  EaseFunction customEase_;
  Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;

  double elapsed_ = 0.0;
  int currentLoop_ = 0;
  bool begun_ = false;
  bool completed_ = false;
  bool killed_ = false;
  bool nested_ = false;
  bool paused_ = false;
  bool relative_ = false;
  bool hasTarget_ = false;
  std::uint64_t targetId_ = 0;
  Ref<const Object> target_;
  std::uint64_t bornFrame_ = 0;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace platform
