#include "platform/tween/Tween.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {

// Sums of float frame times miss exact ends by a few ulps; closer than this counts as there.
constexpr double kTimeEpsilon = 1e-5;
constexpr float kMinDuration = 1e-6f;
// A step that jumps over more loop ends than this fires only the last ones.
constexpr int kMaxLoopCrossings = 64;

}  // namespace

Tween::Tween(float duration, Ease ease) : ease_(ease) { SetDurationInternal(duration); }

Tween::~Tween() = default;

void Tween::SetDurationInternal(float duration) {
  duration_ = duration > kMinDuration ? duration : kMinDuration;
}

Tween& Tween::SetDelay(float seconds) {
  delay_ = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops == 0 ? 1 : (loops < 0 ? kInfiniteLoops : loops);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  customEase_ = nullptr;
  return *this;
}

Tween& Tween::SetEase(EaseFunction ease) {
  customEase_ = std::move(ease);
  return *this;
}

Tween& Tween::SetTarget(const Object& target) {
  hasTarget_ = true;
  targetId_ = target.id();
  target_ = &target;
  return *this;
}

Tween& Tween::OnStart(Callback call) {
  onStart_ = std::move(call);
  return *this;
}
Tween& Tween::OnUpdate(Callback call) {
  onUpdate_ = std::move(call);
  return *this;
}
Tween& Tween::OnStepComplete(Callback call) {
  onStepComplete_ = std::move(call);
  return *this;
}
Tween& Tween::OnComplete(Callback call) {
  onComplete_ = std::move(call);
  return *this;
}
Tween& Tween::OnKill(Callback call) {
  onKill_ = std::move(call);
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  relative_ = relative;
  return *this;
}

double Tween::FullDuration() const {
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(delay_) + static_cast<double>(duration_) * loops_;
}

bool Tween::isActive() const { return !killed_ && !completed_ && !targetGone(); }

void Tween::Fire(const Callback& call) {
  if (call && !killed_ && !targetGone()) {
    // A callback may replace itself (or kill this tween): call a copy.
    Callback copy = call;
    copy();
  }
}

void Tween::UpdateRun(double fraction) {
  auto t = static_cast<float>(fraction);
  t = customEase_ ? customEase_(t) : Evaluate(ease_, t);
  Update(t);
}

void Tween::Goto(double time) {
  if (killed_ || targetGone()) return;
  // Keep the whole tween alive while callbacks run: one of them may drop the last owner.
  const std::shared_ptr<Tween> keep = weak_from_this().lock();
  if (time < 0.0) time = 0.0;
  const double full = FullDuration();
  const bool toEnd = time >= full - kTimeEpsilon;
  if (toEnd) time = full;
  elapsed_ = time;

  if (time < delay_) {
    // In the delay: nothing shows yet, or (moving back) the start state shows again.
    if (begun_) {
      currentLoop_ = 0;
      UpdateRun(0.0);
    }
    completed_ = false;
    return;
  }
  if (!begun_) {
    begun_ = true;
    currentLoop_ = 0;
    OnBegin();
    Fire(onStart_);
    if (killed_) return;
  }

  const double active = time - delay_;
  int loop = 0;
  double fraction = 0.0;
  if (toEnd) {
    loop = loops_ - 1;
    fraction = 1.0;
  } else {
    const double runs = active / duration_;
    loop = static_cast<int>(std::floor(runs));
    fraction = runs - loop;
  }

  // Every loop end jumped over is reached in full before the next loop starts.
  if (loop > currentLoop_) {
    int from = currentLoop_;
    if (loop - from > kMaxLoopCrossings) from = loop - kMaxLoopCrossings;
    for (int k = from; k < loop; ++k) {
      const bool backwards = loopType_ == LoopType::Yoyo && k % 2 == 1;
      UpdateRun(backwards ? 0.0 : 1.0);
      currentLoop_ = k + 1;
      Fire(onStepComplete_);
      if (killed_ || targetGone()) return;
      if (loopType_ == LoopType::Restart) UpdateRun(0.0);  // rewinds a sequence's children
    }
  }
  currentLoop_ = loop;

  const bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
  UpdateRun(backwards ? 1.0 - fraction : fraction);
  Fire(onUpdate_);
  if (killed_ || targetGone()) return;

  if (toEnd && !completed_) {
    completed_ = true;
    Fire(onStepComplete_);
    Fire(onComplete_);
  } else if (!toEnd) {
    completed_ = false;
  }
}

float Tween::Step(float dt) {
  if (killed_ || completed_ || targetGone()) return dt;
  if (paused_) return 0.0f;
  const double goal = elapsed_ + static_cast<double>(dt);
  Goto(goal);
  if (!completed_) return 0.0f;
  const double left = goal - FullDuration();
  return left > 0.0 ? static_cast<float>(left) : 0.0f;
}

void Tween::Rewind() {
  if (killed_ || targetGone()) return;
  paused_ = true;
  if (begun_) Goto(0.0);
  elapsed_ = 0.0;
  currentLoop_ = 0;
  completed_ = false;
}

void Tween::Restart() {
  Rewind();
  Play();
}

void Tween::Complete() {
  if (killed_ || targetGone()) return;
  if (!completed_) {
    if (loops_ < 0) loops_ = (begun_ ? currentLoop_ : 0) + 1;
    Goto(FullDuration());
  }
  FinishKill();
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete) {
    Complete();
    return;
  }
  FinishKill();
}

void Tween::FinishKill() {
  if (killed_) return;
  const bool quiet = targetGone();
  killed_ = true;
  if (!quiet && onKill_) {
    Callback call = std::move(onKill_);
    call();
  }
}

}  // namespace platform
