/*
 * Collects tasks under a mutex and runs them in posting order with the lock released. Drain swaps
 * the list into a local batch first, so a running task can Post to the same queue without
 * deadlock.
 */
#include "platform/core/DispatchQueue.h"

#include <exception>

#include "platform/core/Log.h"

namespace platform {

void DispatchQueue::Post(std::function<void()> task) {
  if (!task) return;
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

std::size_t DispatchQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(tasks_);
  }
  for (auto& task : batch) {
    try {
      task();
    } catch (const std::exception& e) {
      Log::Error("dispatch queue " + name_ + ": task failed: " + e.what());
    } catch (...) {
      Log::Error("dispatch queue " + name_ + ": task failed with a non-standard exception");
    }
  }
  // Tasks that threw are counted too.
  return batch.size();
}

std::size_t DispatchQueue::pending() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

}  // namespace platform
