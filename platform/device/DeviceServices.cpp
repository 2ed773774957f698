/*
 * Opens the device storage in a fixed order: the key-value store, the credential store, then the
 * device facts, which read their identifier from the credentials. Stores kept in files open
 * through OpenOrSetAside, which retries once after moving a damaged file away. When the Secret
 * Service is used, credentials left in the file are moved into it before anything reads them. A
 * step that fails ends the opening with null and its status, except that a Secret Service that
 * does not open gives way to the file.
 */
#include "platform/device/DeviceServices.h"

#include "platform/core/Log.h"
#include "platform/device/DamagedFile.h"
#include "platform/device/FileCredentialStore.h"
#include "platform/device/LocalDeviceInfo.h"
#include "platform/device/SecretServiceCredentialStore.h"
#include "platform/device/SqliteKeyValueStore.h"
#include "platform/device/UserFolders.h"

namespace platform {
namespace {
// Not owned: whoever calls SetCurrent keeps the object alive while it is set here.
DeviceServices* gCurrent = nullptr;
}  // namespace

DeviceServices* DeviceServices::Current() { return gCurrent; }
void DeviceServices::SetCurrent(DeviceServices* services) { gCurrent = services; }

namespace {

// A damaged file must not stop every start: it is kept under another name and the
// store starts empty, as on a first start.
template <typename Open>
auto OpenOrSetAside(const std::filesystem::path& file, Status& result, Open open) -> decltype(open()) {
  // The callable must report into the same result that is passed in, because the next check reads
  // the error name from there.
  auto store = open();
  // Just the corrupt status leads to a rename. A file from a newer build or an insecure one stays
  // in place, and the caller gets null with that status.
  if (store || result.name() != DeviceError::kCorrupt) return store;
  // Taken now because SetAside overwrites result.
  const std::string reason = DescribeStatus(result);
  std::optional<std::filesystem::path> aside = DamagedFile::SetAside(file, &result);
  if (!aside) return nullptr;
  Log::Warning("DeviceServices - " + file.string() + " is damaged (" + reason + "); kept it as " + aside->string() +
               " and started without it");
  return open();
}

std::unique_ptr<FileCredentialStore> OpenFileCredentials(const std::filesystem::path& folder, Status& result) {
  return OpenOrSetAside(folder / FileCredentialStore::kFileName, result,
                        [&] { return FileCredentialStore::Open(folder, &result); });
}

// Credentials kept in the file while no Secret Service ran move into it once one
// does; without this the device identifier would be minted anew and the guest
// account lost. A value already in the Secret Service wins.
Status MoveFileCredentials(const std::filesystem::path& folder, CredentialStore& target) {
  std::error_code error;
  // Without this check, opening the file store would create its folder even where credentials were
  // never kept in a file.
  if (!std::filesystem::exists(folder / FileCredentialStore::kFileName, error)) return Status::Ok();
  Status status;
  auto file = OpenFileCredentials(folder, status);
  if (!file) return status;
  int moved = 0;
  for (const std::string& key : file->Keys()) {
    // Each value is written to the target before it is deleted from the file. A run that stops in
    // between leaves it in both places, and the next start finds it held and just deletes the
    // file's copy.
    std::optional<std::string> held = target.Get(key, &status);
    if (!status.ok()) return status;
    if (!held) {
      status = target.Set(key, file->Get(key).value_or(std::string()));
      if (!status.ok()) return status;
      ++moved;
    }
    status = file->Delete(key);
    if (!status.ok()) return status;
  }
  if (moved > 0) Log::Info("DeviceServices - moved " + std::to_string(moved) + " credentials into the Secret Service");
  return Status::Ok();
}

}  // namespace

DeviceServices::DeviceServices(std::unique_ptr<KeyValueStore> keyValues, std::unique_ptr<CredentialStore> credentials,
                               std::unique_ptr<DeviceInfo> device)
    : keyValues_(std::move(keyValues)), credentials_(std::move(credentials)), device_(std::move(device)) {}

std::unique_ptr<DeviceServices> DeviceServices::Open(const DeviceSettings& settings, Status* status) {
  Status local;
  Status& result = status != nullptr ? *status : local;

  std::filesystem::path dataFolder = settings.dataFolder;
  // With both paths given the data folder is not used, so a missing HOME does not matter then.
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

  std::unique_ptr<KeyValueStore> keyValues =
      OpenOrSetAside(storeFile, result, [&] { return SqliteKeyValueStore::Open(storeFile, &result); });
  if (!keyValues) return nullptr;

  std::unique_ptr<CredentialStore> credentials;
  if (settings.useSecretService) {
    std::string reason;
    if (SecretServiceCredentialStore::Available(&reason)) {
      credentials = SecretServiceCredentialStore::Open(settings.appName, &result);
      if (credentials) {
        result = MoveFileCredentials(credentialFolder, *credentials);
        if (!result.ok()) return nullptr;
      }
    } else {
      Log::Info("DeviceServices - credentials kept in a private file: " + reason);
    }
  }
  // Reached when the Secret Service is switched off, does not answer, or answered but could not be
  // opened.
  if (!credentials) {
    credentials = OpenFileCredentials(credentialFolder, result);
    if (!credentials) return nullptr;
  }

  std::unique_ptr<DeviceInfo> device = LocalDeviceInfo::Create(*credentials, settings.applicationVersion,
                                                               std::nullopt, &result);
  if (!device) return nullptr;
  return std::make_unique<DeviceServices>(std::move(keyValues), std::move(credentials), std::move(device));
}

}  // namespace platform
