#pragma once
// Bitmap: an image in memory, 8-bit RGBA, rows from the top. A mesh's texture
// coordinate v = 0 is the top row.
#include <cstdint>
#include <vector>

namespace platform {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

}  // namespace platform
