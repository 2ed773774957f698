#pragma once
// A main-thread work queue: any thread may Post; the runtime runs the tasks at the
// dispatch stage of each frame. A task that throws is logged and the rest still run.
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class DispatchQueue {
 public:
  explicit DispatchQueue(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  void Post(std::function<void()> task);
  // Runs the tasks posted before the call; tasks they post wait for the next drain.
  // Returns how many ran.
  std::size_t Drain();
  std::size_t pending() const;

 private:
  std::string name_;
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
};

}  // namespace platform
