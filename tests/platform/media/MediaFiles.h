#pragma once
// The generated sounds and videos of the build tree, read whole.
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

namespace platform::testing_media {

inline std::string ReadMedia(const std::string& relative) {
  std::ifstream in(std::string(MEDIA_CONTENT_DIR) + "/" + relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::shared_ptr<const std::string> SharedMedia(const std::string& relative) {
  return std::make_shared<const std::string>(ReadMedia(relative));
}

}  // namespace platform::testing_media
