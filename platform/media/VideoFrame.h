#pragma once
// One decoded picture: RGBA, 8 bits a channel, rows top first, no padding.
#include <cstdint>
#include <vector>

namespace platform {

struct VideoFrame {
  int width = 0;
  int height = 0;
  double time = 0.0;  // seconds from the start of the video
  std::vector<std::uint8_t> rgba;

  bool empty() const { return width == 0 || height == 0; }
  // The pixel at (x, y) as 0xRRGGBBAA.
  std::uint32_t Pixel(int x, int y) const {
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
  }
};

}  // namespace platform
