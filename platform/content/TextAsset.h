#pragma once
#include <string>

namespace platform {

// A text file of the content, named after the file without its extension.
struct TextAsset {
  std::string name;
  std::string text;
};

}  // namespace platform
