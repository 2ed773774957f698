/*
 * Renames an unreadable file and its SQLite sidecars to a free name in the same folder, and gives
 * back the new path or a storage error.
 */
#include "platform/device/DamagedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/device/DeviceError.h"

namespace platform {

std::optional<std::filesystem::path> DamagedFile::SetAside(const std::filesystem::path& file, Status* status) {
  Status local;
  Status& result = status != nullptr ? *status : local;
  std::error_code error;
  std::filesystem::path aside;
  // Tries "x.damaged", then "x.damaged-2", and so on. symlink_status also counts a dangling link
  // as taken. A name whose status cannot be read ends the search, and the rename then reports the
  // trouble.
  for (int attempt = 1;; ++attempt) {
    aside = file;
    aside += attempt == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(attempt);
    if (!std::filesystem::exists(std::filesystem::symlink_status(aside, error))) break;
  }
  if (std::rename(file.c_str(), aside.c_str()) != 0) {
    result = Status::Error(DeviceError::kStorageError,
                           "cannot rename " + file.string() + " to " + aside.string() + ": " + std::strerror(errno));
    return std::nullopt;
  }
  // Sidecars take the suffix after the new name, as in "x.damaged-wal", so SQLite still pairs
  // them.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path sidecar = file.string() + suffix;
    if (!std::filesystem::exists(std::filesystem::symlink_status(sidecar, error))) continue;
    if (std::rename(sidecar.c_str(), (aside.string() + suffix).c_str()) != 0) {
      result = Status::Error(DeviceError::kStorageError, "cannot rename " + sidecar.string() + ": " + std::strerror(errno));
      return std::nullopt;
    }
  }
  result = Status::Ok();
  return aside;
}

}  // namespace platform
