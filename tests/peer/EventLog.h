#pragma once
// EventLog: what a client under test reported, in order, written from its threads
// and awaited from the test's. An entry is any struct with a `name`.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testpeer {

template <class Entry>
class EventLog {
 public:
  void Add(Entry entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
    changed_.notify_all();
  }

  // The `nth` (1-based) entry of that name, waiting up to `timeout`.
  std::optional<Entry> Wait(const std::string& name, int nth = 1,
                            std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    std::unique_lock lock(mutex_);
    std::optional<Entry> found;
    changed_.wait_for(lock, timeout, [&] {
      int seen = 0;
      for (const auto& entry : entries_) {
        if (entry.name == name && ++seen == nth) {
          found = entry;
          return true;
        }
      }
      return false;
    });
    return found;
  }

  int Count(const std::string& name) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& entry : entries_) n += entry.name == name;
    return n;
  }

  std::vector<Entry> Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Entry> entries_;
};

}  // namespace testpeer
