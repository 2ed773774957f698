#pragma once
// Device services for a client under test: login keys in a file under `folder`,
// settings in `store` (in memory unless one is given) and a fixed device id. Null
// when a store cannot be opened.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/device/DeviceServices.h"
#include "platform/device/FileCredentialStore.h"
#include "platform/device/LocalDeviceInfo.h"
#include "platform/device/SqliteKeyValueStore.h"

namespace platform::testing {

inline std::unique_ptr<DeviceServices> MakeTestDevice(const std::filesystem::path& folder, const std::string& deviceId,
                                                      std::unique_ptr<KeyValueStore> store = nullptr) {
  if (store == nullptr) store = SqliteKeyValueStore::OpenInMemory();
  auto credentials = FileCredentialStore::Open(folder / "credentials");
  if (store == nullptr || credentials == nullptr) return nullptr;
  return std::make_unique<DeviceServices>(std::move(store), std::move(credentials),
                                          std::make_unique<LocalDeviceInfo>(deviceId, "1.0", "Linux", std::nullopt));
}

}  // namespace platform::testing
