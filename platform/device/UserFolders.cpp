/*
 * Works out the per-user base folders from the environment and creates folder chains. The home and
 * app functions only compute paths through XdgHome and may return nullopt; MakeFolders is the one
 * that touches the disk.
 */
#include "platform/device/UserFolders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {
namespace {

std::optional<std::filesystem::path> AbsoluteFromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  std::filesystem::path path(value);
  // Relative values are invalid under the base-directory rules and must be ignored.
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

// The fallback suffix is added to HOME only: XDG_DATA_HOME=/d gives /d, while HOME=/h alone gives
// /h/.local/share.
std::optional<std::filesystem::path> XdgHome(const char* variable, const char* fallbackBelowHome) {
  if (auto path = AbsoluteFromEnv(variable)) return path;
  if (auto home = AbsoluteFromEnv("HOME")) return *home / fallbackBelowHome;
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> UserFolders::DataHome() { return XdgHome("XDG_DATA_HOME", ".local/share"); }

std::optional<std::filesystem::path> UserFolders::ConfigHome() { return XdgHome("XDG_CONFIG_HOME", ".config"); }

std::optional<std::filesystem::path> UserFolders::AppDataFolder(std::string_view appName) {
  auto home = DataHome();
  if (!home) return std::nullopt;
  return *home / std::string(appName);
}

std::optional<std::filesystem::path> UserFolders::AppConfigFolder(std::string_view appName) {
  auto home = ConfigHome();
  if (!home) return std::nullopt;
  return *home / std::string(appName);
}

Status UserFolders::MakeFolders(const std::filesystem::path& path) {
  if (path.empty()) return Status::Error(DeviceError::kInvalidArgument, "empty folder path");
  std::filesystem::path current;
  // Normalizing first removes dot parts, so "/a/b/../c" makes /a and /a/c but never /a/b.
  for (const auto& part : path.lexically_normal()) {
    current /= part;
    if (part.empty() || current == current.root_path()) continue;
    // EEXIST is also reported when a plain file has the name; then the next mkdir below it fails,
    // or the check after the loop does.
    if (::mkdir(current.c_str(), 0700) == 0 || errno == EEXIST) continue;
    return Status::Error(DeviceError::kStorageError,
                               "cannot create folder " + current.string() + ": " + std::strerror(errno));
  }
  std::error_code error;
  // The error_code overload reports failure as false instead of throwing.
  if (!std::filesystem::is_directory(path, error)) {
    return Status::Error(DeviceError::kStorageError, path.string() + " is not a folder");
  }
  return Status::Ok();
}

}  // namespace platform
