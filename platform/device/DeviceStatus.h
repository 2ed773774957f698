#pragma once
// Outcome of a device-storage operation: "SUCCESS" or an error name, with a detail
// for the log. The detail names keys and paths only, never a stored value.
#include <string>
#include <string_view>
#include <utility>

namespace platform {

class DeviceStatus {
 public:
  static constexpr std::string_view kSuccess = "SUCCESS";
  // Storage could not be opened, read or written.
  static constexpr std::string_view kStorageError = "ERR_STORAGE";
  // Stored data is not in the format this build writes.
  static constexpr std::string_view kCorrupt = "ERR_STORAGE_CORRUPT";
  // A folder or file of the credential store is not private to this user.
  static constexpr std::string_view kInsecure = "ERR_STORAGE_INSECURE";
  static constexpr std::string_view kUnavailable = "ERR_STORAGE_UNAVAILABLE";
  static constexpr std::string_view kInvalidArgument = "ERR_INVALID_PARAMS";

  DeviceStatus() : name_(kSuccess) {}
  static DeviceStatus Ok() { return {}; }
  static DeviceStatus Error(std::string_view name, std::string detail) {
    return DeviceStatus(std::string(name), std::move(detail));
  }

  bool ok() const { return name_ == kSuccess; }
  const std::string& name() const { return name_; }
  const std::string& detail() const { return detail_; }
  // "NAME: detail", for log lines.
  std::string ToString() const { return detail_.empty() ? name_ : name_ + ": " + detail_; }

 private:
  DeviceStatus(std::string name, std::string detail) : name_(std::move(name)), detail_(std::move(detail)) {}
  std::string name_;
  std::string detail_;
};

}  // namespace platform
