#pragma once
// Where the device storage lives and which credential back end it uses. Empty paths
// take the defaults below the user's data folder.
#include <filesystem>
#include <string>

namespace platform {

struct DeviceSettings {
  // Folder of the app below the user's data folder, and the Secret Service items' tag.
  std::string appName = "tabbychess";
  // Empty: $XDG_DATA_HOME/<appName>, else ~/.local/share/<appName>.
  std::filesystem::path dataFolder;
  // Empty: <dataFolder>/settings.sqlite3.
  std::filesystem::path keyValueStoreFile;
  // Empty: <dataFolder>/credentials (a folder of its own, 0700).
  std::filesystem::path credentialFolder;
  // Use the Secret Service when one answers; the file store otherwise.
  bool useSecretService = true;
  std::string applicationVersion;
};

}  // namespace platform
