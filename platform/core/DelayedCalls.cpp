/*
 * Holds callbacks in a list until their due time comes. Add stamps each entry with a growing
 * sequence number, CancelAllOf only marks entries, and RunDue picks out the due ones, sorts them,
 * calls them and then erases whatever is marked. Entries live on the heap, so the raw pointers
 * RunDue collects stay valid when a running call adds more and calls_ grows.
 */
#include "platform/core/DelayedCalls.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace platform {

struct DelayedCalls::Call {
  double due = 0.0;
  std::uint64_t sequence = 0;
  std::function<void()> call;
  Ref<Object> owner;
  bool hasOwner = false;
  bool cancelled = false;
};

DelayedCalls::DelayedCalls() = default;

DelayedCalls::~DelayedCalls() = default;

void DelayedCalls::Clear() { calls_.clear(); }

void DelayedCalls::Add(double due, std::function<void()> call, Ref<Object> owner) {
  auto entry = std::make_unique<Call>();
  entry->due = due;
  entry->sequence = nextSequence_++;
  entry->call = std::move(call);
  // Kept apart from the Ref, so that RunDue can tell an owner that is gone from one never given.
  entry->hasOwner = owner != nullptr;
  entry->owner = std::move(owner);
  calls_.push_back(std::move(entry));
}

void DelayedCalls::CancelAllOf(const Object& owner) {
  for (auto& call : calls_) {
    if (call->hasOwner && call->owner.get() == &owner) call->cancelled = true;
  }
}

void DelayedCalls::RunDue(double now) {
  std::vector<Call*> due;
  for (auto& call : calls_) {
    if (!call->cancelled && call->due <= now + 1e-9) due.push_back(call.get());
  }
  std::stable_sort(due.begin(), due.end(), [](const Call* a, const Call* b) {
    return a->due != b->due ? a->due < b->due : a->sequence < b->sequence;
  });
  // Entries stay in calls_ while they run, so that a call may cancel a later one.
  for (Call* call : due) {
    if (call->cancelled) continue;
    // Marked before the call, so the entry is erased below even when it throws.
    call->cancelled = true;
    if (call->hasOwner && call->owner == nullptr) continue;
    try {
      call->call();
    } catch (const std::exception& e) {
      Log::Error(std::string("delayed call failed: ") + e.what());
    } catch (...) {
      Log::Error("delayed call failed");
    }
  }
  std::erase_if(calls_, [](const std::unique_ptr<Call>& c) { return c->cancelled; });
}

}  // namespace platform
