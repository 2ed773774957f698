#pragma once
// Screenshot: the pixels of the frame just drawn (read before the buffers swap),
// rows from the top; saved as PNG for a person to look at.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Status.h"

namespace platform {

class Screenshot {
 public:
  // The back buffer of the current GL context (or the bound off-screen frame), width x height pixels.
  static Screenshot Capture(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // (x, y) from the top left; channels 0..255.
  struct Pixel {
    std::uint8_t r, g, b, a;
  };
  Pixel At(int x, int y) const;
  // True when the pixel is within `tolerance` of colour `c` in each channel (0..1 scale).
  bool Near(int x, int y, Color c, float tolerance = 0.05f) const;
  Status SavePng(const std::filesystem::path& file) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace platform
