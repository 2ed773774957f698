#pragma once
// Status names of the device storage. Messages name keys and paths only, never a
// stored value.
#include <string>

#include "platform/core/Status.h"

namespace platform {

struct DeviceError {
  // Storage could not be opened, read or written.
  static constexpr const char* kStorageError = "ERR_STORAGE";
  // Stored data is not in the format this build writes.
  static constexpr const char* kCorrupt = "ERR_STORAGE_CORRUPT";
  // Stored data was written by a newer build: kept as it is, never replaced.
  static constexpr const char* kNewerFormat = "ERR_STORAGE_NEWER";
  // A folder or file of the credential store is not private to this user.
  static constexpr const char* kInsecure = "ERR_STORAGE_INSECURE";
  static constexpr const char* kUnavailable = "ERR_STORAGE_UNAVAILABLE";
  static constexpr const char* kInvalidArgument = "ERR_INVALID_PARAMS";
};

// "NAME: message" for log lines; "SUCCESS" for success.
inline std::string DescribeStatus(const Status& status) {
  if (status.ok()) return "SUCCESS";
  return status.message().empty() ? status.name() : status.name() + ": " + status.message();
}

}  // namespace platform
