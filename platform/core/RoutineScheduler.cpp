/*
 * Owns the coroutine frames of started routines and resumes each at its innermost child once its
 * wait is over. Start runs a routine to its first wait, and RunDue later visits the entries in
 * starting order. Stopping marks an entry and frees its frame at once, unless that frame is
 * executing; then Resume or IsDue frees it when control comes back. Stopped entries stay in the
 * list until RunDue sweeps, so its indexes hold while routines stop one another.
 */
#include "platform/core/RoutineScheduler.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace platform {

struct RoutineScheduler::Entry {
  RoutineId id = 0;
  Component* owner = nullptr;
  std::shared_ptr<Liveness> ownerLife;
  Routine::Handle root;
  bool stopped = false;
  bool running = false;

  void DestroyFrame() {
    if (root) {
      // Frees nested routines too, since each child is owned by the awaiter inside its parent's
      // frame.
      root.destroy();
      root = {};
    }
  }
  Routine::promise_type& Leaf() const {
    Routine::promise_type* leaf = &root.promise();
    while (leaf->child != nullptr) leaf = leaf->child;
    return *leaf;
  }
  ~Entry() { DestroyFrame(); }
};

RoutineScheduler::RoutineScheduler(const Time& clock) : clock_(clock) {}

RoutineScheduler::~RoutineScheduler() = default;

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
  // Ids count from 1, so 0 means that nothing was started.
  if (!routine.valid() || routine.done()) return 0;
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = &owner;
  entry->ownerLife = owner.liveness();
  entry->root = routine.Release();
  entry->root.promise().clock = &clock_;
  // The entry sits behind a unique_ptr, so this reference survives the list growing when the
  // routine starts others.
  Entry& started = *entry;
  entries_.push_back(std::move(entry));
  Resume(started);
  return started.id;
}

void RoutineScheduler::Resume(Entry& entry) {
  Routine::promise_type& leaf = entry.Leaf();
  leaf.wait = {};
  entry.running = true;
  Routine::Handle::from_promise(leaf).resume();
  entry.running = false;
  if (entry.root.done()) {
    // The message reads the owner, so the error is reported only while the owner is alive.
    if (entry.root.promise().error && entry.ownerLife->alive) {
      try {
        std::rethrow_exception(entry.root.promise().error);
      } catch (const std::exception& e) {
        Log::Error("routine of " + entry.owner->Describe() + " failed: " + e.what());
      } catch (...) {
        Log::Error("routine of " + entry.owner->Describe() + " failed");
      }
    }
    entry.stopped = true;
  }
  // Covers both a finished routine and one stopped during its own run, whose frame could not be
  // freed while it executed.
  if (entry.stopped) entry.DestroyFrame();
}

bool RoutineScheduler::IsDue(Entry& entry) {
  const detail::RoutineWait& wait = entry.Leaf().wait;
  // A wait begun in frame 7 is first looked at in frame 8, even when it asks for zero seconds.
  if (clock_.frameCount <= wait.frame) return false;
  switch (wait.kind) {
    case detail::WaitKind::None:
    case detail::WaitKind::NextFrame:
      return true;
    case detail::WaitKind::ScaledSeconds:
      // The tolerance keeps a deadline that rounding left just above the clock from costing an
      // extra frame.
      return clock_.time + 1e-9 >= wait.until;
    case detail::WaitKind::RealSeconds:
      return clock_.unscaledTime + 1e-9 >= wait.until;
    case detail::WaitKind::Condition: {
      // Running while the condition runs: a condition that stops its own routine
      // (deactivates the owner, stops all) must not free the frame that holds it.
      bool ready = false;
      bool failed = true;
      entry.running = true;
      try {
        ready = wait.condition();
        failed = false;
      } catch (const std::exception& e) {
        Log::Error("routine of " + entry.owner->Describe() + " failed in its wait: " + e.what());
      } catch (...) {
        Log::Error("routine of " + entry.owner->Describe() + " failed in its wait");
      }
      entry.running = false;
      if (failed || entry.stopped) {
        entry.stopped = true;
        entry.DestroyFrame();
        return false;
      }
      return ready;
    }
    // A parent is resumed by its child's end, not from here.
    case detail::WaitKind::Child:
      return false;
  }
  return false;
}

void RoutineScheduler::RunDue() {
  // Fixed up front: a routine started during this pass has already run to its first wait, so it is
  // not visited until the next call.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (entry.stopped || !entry.root) continue;
    if (!entry.ownerLife->alive) {
      entry.stopped = true;
      entry.DestroyFrame();
      continue;
    }
    if (IsDue(entry)) Resume(entry);
  }
  Sweep();
}

void RoutineScheduler::Sweep() {
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; });
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& entry : entries_) {
    if (entry->id != id || entry->stopped) continue;
    entry->stopped = true;
    if (!entry->running) entry->DestroyFrame();  // a running frame is destroyed when it suspends
  }
}

void RoutineScheduler::StopAllOf(const Component& owner) {
  for (auto& entry : entries_) {
    if (entry->owner != &owner || entry->stopped) continue;
    entry->stopped = true;
    if (!entry->running) entry->DestroyFrame();
  }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  for (const auto& entry : entries_) {
    if (entry->id == id) return !entry->stopped && entry->root && !entry->root.done();
  }
  return false;
}

void RoutineScheduler::Clear() { entries_.clear(); }

}  // namespace platform
