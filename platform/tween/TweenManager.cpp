/*
 * Steps the top-level tweens of one runtime once a frame and drops those that have ended. Update
 * walks tweens_ by index while stepping_ is set; meanwhile Add diverts newcomers to added_, and
 * Sweep merges the two lists afterwards. Lookups by target read both lists, so a tween made
 * earlier in the same stage is found too.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace platform {

namespace {

// Keyed by runtime; the runtime's tween-stage system holds the only owning
// reference, so the manager goes with the runtime and a stale entry reads expired.
std::unordered_map<const Runtime*, std::weak_ptr<TweenManager>>& Managers() {
  static std::unordered_map<const Runtime*, std::weak_ptr<TweenManager>> managers;
  return managers;
}

}  // namespace

TweenManager& TweenManager::Of(Runtime& runtime) {
  auto& managers = Managers();
  // An entry whose manager has expired fails lock() and is overwritten below, so a new runtime at
  // a reused address gets a manager of its own.
  if (auto found = managers.find(&runtime); found != managers.end()) {
    if (auto manager = found->second.lock()) return *manager;
  }
  auto manager = std::make_shared<TweenManager>(runtime);
  managers[&runtime] = manager;
  runtime.AddSystem(FrameStage::Tweens, [manager](Runtime& r) { manager->Update(r.time().deltaTime); });
  return *manager;
}

TweenManager::TweenManager(Runtime& runtime) : runtime_(runtime) {}

void TweenManager::Add(TweenPtr tween) {
  if (!tween) return;
  // Update skips a tween while bornFrame_ >= frame: one added in frame 7 before the tween stage is
  // already in tweens_, yet first steps in frame 8.
  tween->bornFrame_ = runtime_.time().frameCount;
  (stepping_ ? added_ : tweens_).push_back(std::move(tween));
}

void TweenManager::Update(float dt) {
  const std::uint64_t frame = runtime_.time().frameCount;
  stepping_ = true;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    // By value: a callback may kill the tween or drop every other reference to it.
    TweenPtr tween = tweens_[i];
    if (tween->nested_ || !tween->isActive() || tween->bornFrame_ >= frame) continue;
    try {
      tween->Step(dt);
    } catch (const std::exception& e) {
      Log::Error(std::string("Tween: a callback threw: ") + e.what());
      // Setting the flag directly, not through FinishKill, ends the tween without running its
      // onKill_ callback.
      tween->killed_ = true;
    } catch (...) {
      Log::Error("Tween: a callback threw");
      tween->killed_ = true;
    }
    // Completing leaves killed_ false; FinishKill sets it and runs onKill_, and Sweep then erases
    // the tween.
    if (tween->completed_ && !tween->killed_) tween->FinishKill();
  }
  stepping_ = false;
  Sweep();
}

void TweenManager::Sweep() {
  std::erase_if(tweens_, [](const TweenPtr& t) { return t->nested_ || t->killed_ || t->targetGone(); });
  for (TweenPtr& tween : added_) tweens_.push_back(std::move(tween));
  // The pointers left here were moved from and are null, and Matching would dereference them.
  added_.clear();
}

std::vector<TweenPtr> TweenManager::Matching(const Object& target) const {
  std::vector<TweenPtr> out;
  for (const auto* list : {&tweens_, &added_}) {
    for (const TweenPtr& t : *list) {
      if (!t->nested_ && t->isActive() && t->hasTarget_ && t->targetId_ == target.id()) out.push_back(t);
    }
  }
  return out;
}

int TweenManager::Kill(const Object& target, bool complete) {
  // A copy, because kill callbacks may add or kill tweens and so change the lists.
  const std::vector<TweenPtr> hits = Matching(target);
  for (const TweenPtr& t : hits) t->Kill(complete);
  // Inside Update an erase would shift elements under its loop, so the sweep is left to Update.
  if (!stepping_) Sweep();
  return static_cast<int>(hits.size());
}

int TweenManager::Complete(const Object& target) { return Kill(target, true); }

int TweenManager::Rewind(const Object& target) {
  const std::vector<TweenPtr> hits = Matching(target);
  for (const TweenPtr& t : hits) t->Rewind();
  return static_cast<int>(hits.size());
}

bool TweenManager::IsTweening(const Object& target) const { return !Matching(target).empty(); }

int TweenManager::KillAll(bool complete) {
  std::vector<TweenPtr> all;
  for (const auto* list : {&tweens_, &added_}) {
    for (const TweenPtr& t : *list) {
      if (!t->nested_ && t->isActive()) all.push_back(t);
    }
  }
  // Tweens added by these callbacks are not in the copy and live on.
  for (const TweenPtr& t : all) t->Kill(complete);
  if (!stepping_) Sweep();
  return static_cast<int>(all.size());
}

std::size_t TweenManager::activeCount() const {
  std::size_t count = 0;
  for (const auto* list : {&tweens_, &added_}) {
    for (const TweenPtr& t : *list) count += (!t->nested_ && t->isActive()) ? 1 : 0;
  }
  return count;
}

}  // namespace platform
