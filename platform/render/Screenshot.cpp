/*
 * Reads the current GL frame into top-down RGBA bytes, answers questions about single pixels and
 * writes the picture as PNG. Capture fills the size and the bytes together, and the other methods
 * index by them, four bytes to a pixel.
 */
#include "platform/render/Screenshot.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

Screenshot Screenshot::Capture(int width, int height) {
  Screenshot shot;
  // A negative size becomes an empty picture.
  shot.width_ = std::max(width, 0);
  shot.height_ = std::max(height, 0);
  const std::size_t row = static_cast<std::size_t>(shot.width_) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(shot.height_));
  // Rows are packed without padding, as the buffer size assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The window's back buffer, or the picture of the off-screen frame bound for reading.
  GLint bound = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound);
  // Framebuffer 0 is the window; another one is read from its first colour attachment.
  glReadBuffer(bound == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
  glReadPixels(0, 0, shot.width_, shot.height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // The window is opaque whatever alpha the frame left behind.
  for (std::size_t i = 3; i < bottomUp.size(); i += 4) bottomUp[i] = 255;
  shot.rgba_.resize(bottomUp.size());
  // GL delivers the bottom row first, so rows are reversed: at height 3, row 0 comes from row 2.
  for (int y = 0; y < shot.height_; ++y) {
    std::memcpy(shot.rgba_.data() + static_cast<std::size_t>(y) * row,
                bottomUp.data() + static_cast<std::size_t>(shot.height_ - 1 - y) * row, row);
  }
  return shot;
}

Screenshot::Pixel Screenshot::At(int x, int y) const {
  // Outside the picture the answer is transparent black, so Near there matches a black colour.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const std::uint8_t* p = rgba_.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  return {p[0], p[1], p[2], p[3]};
}

bool Screenshot::Near(int x, int y, Color c, float tolerance) const {
  const Pixel p = At(x, y);
  // At the default tolerance a wanted 0.5 accepts bytes 115 to 140.
  auto close = [&](std::uint8_t v, float want) { return std::fabs(static_cast<float>(v) / 255.0f - want) <= tolerance; };
  return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
}

Status Screenshot::SavePng(const std::filesystem::path& file) const {
  std::error_code error;
  // The error is not looked at here; a missing folder shows up as a failed write below.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (width_ == 0 || height_ == 0 ||
      stbi_write_png(file.c_str(), width_, height_, 4, rgba_.data(), width_ * 4) == 0) {
    return Status::Error("SCREENSHOT_NOT_WRITTEN", "cannot write " + file.string());
  }
  return {};
}

}  // namespace platform
