#pragma once
// Facts about the device the game reports to the server at login.
#include <optional>
#include <string>

namespace platform {

class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;

  // This install's identifier: random, made at first start and kept. A secret (a
  // guest logs in with it): never log it.
  virtual const std::string& UniqueIdentifier() const = 0;
  virtual const std::string& ApplicationVersion() const = 0;
  // The runtime's platform name, such as "Linux".
  virtual const std::string& PlatformName() const = 0;
  // The store that installed the app; nullopt when none did.
  virtual const std::optional<std::string>& InstallerName() const = 0;
};

}  // namespace platform
