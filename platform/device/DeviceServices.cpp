#include "platform/device/DeviceServices.h"

#include "platform/core/Log.h"
#include "platform/device/FileCredentialStore.h"
#include "platform/device/LocalDeviceInfo.h"
#include "platform/device/SecretServiceCredentialStore.h"
#include "platform/device/SqliteKeyValueStore.h"
#include "platform/device/UserFolders.h"

namespace platform {
namespace {
DeviceServices* gCurrent = nullptr;
}  // namespace

DeviceServices* DeviceServices::Current() { return gCurrent; }
void DeviceServices::SetCurrent(DeviceServices* services) { gCurrent = services; }

DeviceServices::DeviceServices(std::unique_ptr<KeyValueStore> keyValues, std::unique_ptr<CredentialStore> credentials,
                               std::unique_ptr<DeviceInfo> device)
    : keyValues_(std::move(keyValues)), credentials_(std::move(credentials)), device_(std::move(device)) {}

std::unique_ptr<DeviceServices> DeviceServices::Open(const DeviceSettings& settings, Status* status) {
  Status local;
  Status& result = status != nullptr ? *status : local;

  std::filesystem::path dataFolder = settings.dataFolder;
  bool needsDataFolder = settings.keyValueStoreFile.empty() || settings.credentialFolder.empty();
  if (dataFolder.empty() && needsDataFolder) {
    auto folder = UserFolders::AppDataFolder(settings.appName);
    if (!folder) {
      result = Status::Error(DeviceError::kStorageError, "no user data folder: neither XDG_DATA_HOME nor HOME is set");
      return nullptr;
    }
    dataFolder = *folder;
  }
  std::filesystem::path storeFile =
      settings.keyValueStoreFile.empty() ? dataFolder / "settings.sqlite3" : settings.keyValueStoreFile;
  std::filesystem::path credentialFolder =
      settings.credentialFolder.empty() ? dataFolder / "credentials" : settings.credentialFolder;

  std::unique_ptr<KeyValueStore> keyValues = SqliteKeyValueStore::Open(storeFile, &result);
  if (!keyValues) return nullptr;

  std::unique_ptr<CredentialStore> credentials;
  if (settings.useSecretService) {
    std::string reason;
    if (SecretServiceCredentialStore::Available(&reason)) {
      credentials = SecretServiceCredentialStore::Open(settings.appName, &result);
    } else {
      Log::Info("DeviceServices - credentials kept in a private file: " + reason);
    }
  }
  if (!credentials) {
    credentials = FileCredentialStore::Open(credentialFolder, &result);
    if (!credentials) return nullptr;
  }

  std::unique_ptr<DeviceInfo> device = LocalDeviceInfo::Create(*credentials, settings.applicationVersion,
                                                               std::nullopt, &result);
  if (!device) return nullptr;
  return std::make_unique<DeviceServices>(std::move(keyValues), std::move(credentials), std::move(device));
}

}  // namespace platform
