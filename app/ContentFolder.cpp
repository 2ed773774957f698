/*
 * Picks the content folder by testing candidate paths for a scenes/ subfolder, starting from the
 * executable's path, so Executable is called first and its result handed to Find.
 */
#include "app/ContentFolder.h"

#include <array>
#include <system_error>

namespace app {

std::filesystem::path ContentFolder::Find(const std::filesystem::path& executable) {
  const std::array<std::filesystem::path, 2> candidates = {
      executable.parent_path() / CHESS_INSTALLED_CONTENT_FROM_BIN,
      std::filesystem::path(CHESS_SOURCE_CONTENT_DIR),
  };
  for (const std::filesystem::path& candidate : candidates) {
    std::error_code error;
    if (std::filesystem::is_directory(candidate / "scenes", error)) {
      return std::filesystem::weakly_canonical(candidate, error);
    }
  }
  return candidates.back();
}

std::filesystem::path ContentFolder::Executable(const char* argv0) {
  std::error_code error;
  // On Linux this link names the running binary whatever the working directory, which a relative
  // argv0 cannot do.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self;
  return std::filesystem::absolute(argv0 != nullptr ? argv0 : "", error);
}

}  // namespace app
