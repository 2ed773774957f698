#pragma once
// The user's data and config folders as the XDG base-directory rules give them:
// $XDG_DATA_HOME / $XDG_CONFIG_HOME when set to an absolute path, else
// ~/.local/share and ~/.config under $HOME.
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/core/Status.h"
#include "platform/device/DeviceError.h"

namespace platform {

class UserFolders {
 public:
  // The app's own folder in the data home; nullopt when neither variable is usable.
  static std::optional<std::filesystem::path> AppDataFolder(std::string_view appName);
  static std::optional<std::filesystem::path> AppConfigFolder(std::string_view appName);

  static std::optional<std::filesystem::path> DataHome();
  static std::optional<std::filesystem::path> ConfigHome();

  // Creates every missing folder of path with mode 0700, as the base-directory rules
  // ask; folders that exist are left as they are.
  static Status MakeFolders(const std::filesystem::path& path);
};

}  // namespace platform
