#pragma once
// Protected storage for login credentials (token values and other secrets), by key.
// Values never reach a log line; statuses name keys only.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Status.h"
#include "platform/device/DeviceError.h"

namespace platform {

class CredentialStore {
 public:
  virtual ~CredentialStore() = default;

  // The value under key; nullopt with an ok status when nothing is stored, nullopt
  // with an error status when the store could not be read (callers must not take
  // that for "never stored": it would make them mint a new identity).
  virtual std::optional<std::string> Get(std::string_view key, Status* status = nullptr) const = 0;
  virtual Status Set(std::string_view key, std::string_view value) = 0;
  // Removing a key that holds nothing succeeds.
  virtual Status Delete(std::string_view key) = 0;

  // Short name of the back end for log lines ("file", "secret-service").
  virtual std::string_view BackendName() const = 0;
};

}  // namespace platform
