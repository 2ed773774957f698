#pragma once
// Where the game's content (scenes/, models, pictures, texts) is, whatever folder the
// game was started from: beside an installed program (<prefix>/bin/tabbychess finds
// <prefix>/share/tabbychess), else the source tree the program was built from.
#include <filesystem>

namespace app {

class ContentFolder {
 public:
  // The first candidate that holds a scenes/ folder; the last one when none does.
  static std::filesystem::path Find(const std::filesystem::path& executable);
  // The running program's own file (argv0 when the system does not say).
  static std::filesystem::path Executable(const char* argv0);
};

}  // namespace app
