#pragma once
// Failures are status names with a human message; success is the empty name.
#include <string>
#include <utility>

namespace platform {

class Status {
 public:
  Status() = default;
  static Status Ok() { return {}; }
  static Status Error(std::string name, std::string message) { return Status(std::move(name), std::move(message)); }

  bool ok() const { return name_.empty(); }
  explicit operator bool() const { return ok(); }
  const std::string& name() const { return name_; }
  const std::string& message() const { return message_; }

 private:
  Status(std::string name, std::string message) : name_(std::move(name)), message_(std::move(message)) {}
  std::string name_;
  std::string message_;
};

}  // namespace platform
