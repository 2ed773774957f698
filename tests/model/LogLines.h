/*
 * Swaps ModelLog's sink for one that appends each text to a mutex-guarded list, and hands the
 * earlier sink back on destruction.
 */
#pragma once
// Captures model/'s log lines while it lives.
#include <mutex>
#include <string>
#include <vector>

#include "model/codec/ModelLog.h"

namespace model::testing {

class LogLines {
 public:
  LogLines() {
    previous_ = ModelLog::SetSink([this](std::string_view text) {
      std::lock_guard lock(mutex_);
      lines_.emplace_back(text);
    });
  }
  ~LogLines() { ModelLog::SetSink(std::move(previous_)); }
  // The installed sink holds this object's address, so the object must not be duplicated.
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  // Returns a copy, so callers iterate without the lock.
  std::vector<std::string> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  bool Contains(const std::string& line) const {
    for (const auto& l : Lines()) {
      if (l == line) return true;
    }
    return false;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  ModelLog::Sink previous_;
};

}  // namespace model::testing
