#pragma once
// DelayedCalls: calls due after a span of scaled time, run in due order (the
// delayed-call stage of FrameLoop); a call with an owner is skipped once the owner is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

class DelayedCalls {
 public:
  DelayedCalls();
  DelayedCalls(const DelayedCalls&) = delete;
  DelayedCalls& operator=(const DelayedCalls&) = delete;
  ~DelayedCalls();

  void Add(double due, std::function<void()> call, Ref<Object> owner);
  void CancelAllOf(const Object& owner);
  // Runs every call due at `now`, earliest first, calls due together in the order they were added.
  void RunDue(double now);
  void Clear();

 private:
  struct Call;
  std::vector<std::unique_ptr<Call>> calls_;
  std::uint64_t nextSequence_ = 1;
};

}  // namespace platform
