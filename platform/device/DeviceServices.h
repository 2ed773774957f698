#pragma once
// The device storage of one run: the key-value store, the credential store and the
// device facts, opened together from DeviceSettings.
#include <memory>

#include "platform/device/CredentialStore.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/DeviceSettings.h"
#include "platform/device/KeyValueStore.h"

namespace platform {

class DeviceServices {
 public:
  // Null with the status when a store cannot be opened; nothing is replaced by an
  // empty store behind the caller's back, since that would lose the saved login.
  static std::unique_ptr<DeviceServices> Open(const DeviceSettings& settings, Status* status = nullptr);

  DeviceServices(std::unique_ptr<KeyValueStore> keyValues, std::unique_ptr<CredentialStore> credentials,
                 std::unique_ptr<DeviceInfo> device);

  // The services of this run, for the game code that reads the device through
  // static helpers (the client model, the settings screens). The app, or a test,
  // sets them before the first scene loads; null until then. Main thread only.
  static DeviceServices* Current();
  static void SetCurrent(DeviceServices* services);

  KeyValueStore& keyValueStore() const { return *keyValues_; }
  CredentialStore& credentialStore() const { return *credentials_; }
  const DeviceInfo& deviceInfo() const { return *device_; }

 private:
  std::unique_ptr<KeyValueStore> keyValues_;
  std::unique_ptr<CredentialStore> credentials_;
  std::unique_ptr<DeviceInfo> device_;
};

}  // namespace platform
