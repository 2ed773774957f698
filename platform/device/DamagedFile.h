#pragma once
// Moves a stored file that cannot be read out of the way, so the start goes on as
// without it and the bytes stay for whoever wants to look at them.
#include <filesystem>
#include <optional>

#include "platform/core/Status.h"

namespace platform {

class DamagedFile {
 public:
  // Renames file to "<name>.damaged" (or "<name>.damaged-2", ... when that is taken)
  // in its own folder, with its SQLite sidecars ("-wal", "-shm") beside it, since a
  // log left behind would be replayed into the new file. Returns the new path.
  static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file, Status* status);
};

}  // namespace platform
