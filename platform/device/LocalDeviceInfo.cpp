/*
 * Builds the device facts around an identifier kept in the credential store, making and storing a
 * new one if none is there.
 */
#include "platform/device/LocalDeviceInfo.h"

#include "platform/core/Log.h"
#include "platform/device/Uuid.h"

namespace platform {

LocalDeviceInfo::LocalDeviceInfo(std::string uniqueIdentifier, std::string applicationVersion,
                                 std::string platformName, std::optional<std::string> installerName)
    : uniqueIdentifier_(std::move(uniqueIdentifier)),
      applicationVersion_(std::move(applicationVersion)),
      platformName_(std::move(platformName)),
      installerName_(std::move(installerName)) {}

std::unique_ptr<LocalDeviceInfo> LocalDeviceInfo::Create(CredentialStore& credentials, std::string applicationVersion,
                                                         std::optional<std::string> installerName,
                                                         Status* status) {
  Status local;
  Status& result = status != nullptr ? *status : local;
  std::optional<std::string> kept = credentials.Get(kUniqueIdentifierKey, &result);
  // The status is checked before the value, since a failed read also gives nullopt and must not
  // lead to a new identifier.
  if (!result.ok()) return nullptr;
  // An empty stored value counts as none and is replaced.
  if (!kept || kept->empty()) {
    kept = Uuid::NewV4();
    // Stored before it is used: an identifier that could not be kept would differ again at the
    // next start.
    result = credentials.Set(kUniqueIdentifierKey, *kept);
    if (!result.ok()) return nullptr;
    // Only a first start should see this; later, it means the guest account is lost.
    Log::Warning("LocalDeviceInfo - no device identifier was kept: made a new one, so this device plays as a new guest");
  }
  return std::make_unique<LocalDeviceInfo>(std::move(*kept), std::move(applicationVersion), "Linux",
                                           std::move(installerName));
}

}  // namespace platform
