#pragma once
// The error callbacks of requests still in flight, so that requests the socket client
// drops without a word (at a reconnection or a rebuild) can still be told. Each
// request ends once: whichever of its reply, its error or the drop comes first takes
// the entry. Safe from any thread (time-outs fire on timer threads).
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace net {

class PendingErrorCallbacks {
 public:
  using ErrorHandler = std::function<void(const std::string&)>;

  // False (and nothing kept) when the id is already in flight.
  bool Register(const std::string& requestID, ErrorHandler handler) {
    std::lock_guard lock(mutex_);
    return handlers_.emplace(requestID, std::move(handler)).second;
  }
  // The entry, removed; nullopt when it already ended.
  std::optional<ErrorHandler> Take(const std::string& requestID) {
    std::lock_guard lock(mutex_);
    auto it = handlers_.find(requestID);
    if (it == handlers_.end()) return std::nullopt;
    ErrorHandler handler = std::move(it->second);
    handlers_.erase(it);
    return handler;
  }
  std::vector<ErrorHandler> TakeAll() {
    std::lock_guard lock(mutex_);
    std::vector<ErrorHandler> out;
    for (auto& [id, handler] : handlers_) out.push_back(std::move(handler));
    handlers_.clear();
    return out;
  }
  std::size_t size() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, ErrorHandler> handlers_;
};

}  // namespace net
