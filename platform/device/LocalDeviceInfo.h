#pragma once
// DeviceInfo of this machine. The unique identifier is a random UUID kept in the
// credential store: stored values are secrets there, and nothing of it is derived
// from the hardware.
#include <memory>

#include "platform/device/CredentialStore.h"
#include "platform/device/DeviceInfo.h"

namespace platform {

class LocalDeviceInfo final : public DeviceInfo {
 public:
  static constexpr const char* kUniqueIdentifierKey = "device.uniqueIdentifier";

  // Reads the kept identifier, or makes and keeps one when none was ever stored.
  // When the store cannot be read, or the new one cannot be kept, the result is
  // null: a fresh identifier would log the player in as somebody new.
  static std::unique_ptr<LocalDeviceInfo> Create(CredentialStore& credentials, std::string applicationVersion,
                                                 std::optional<std::string> installerName = std::nullopt,
                                                 Status* status = nullptr);

  LocalDeviceInfo(std::string uniqueIdentifier, std::string applicationVersion, std::string platformName,
                  std::optional<std::string> installerName);

  const std::string& UniqueIdentifier() const override { return uniqueIdentifier_; }
  const std::string& ApplicationVersion() const override { return applicationVersion_; }
  const std::string& PlatformName() const override { return platformName_; }
  const std::optional<std::string>& InstallerName() const override { return installerName_; }

 private:
  std::string uniqueIdentifier_;
  std::string applicationVersion_;
  std::string platformName_;
  std::optional<std::string> installerName_;
};

}  // namespace platform
