#include "Picture.h"

#include <stb/stb_easy_font.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace contentgen {

namespace {

// The font's glyph cells are 7 units tall (caps) with a line of 10.
constexpr int kFontHeight = 7;

}  // namespace

Picture::Picture(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height * 4)) {
  FillRect(0, 0, width, height, fill);
}

Rgba Picture::At(int x, int y) const {
  const std::size_t i = static_cast<std::size_t>((y * width_ + x) * 4);
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Picture::FillRect(int x, int y, int w, int h, Rgba colour) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      const std::size_t i = static_cast<std::size_t>((py * width_ + px) * 4);
      pixels_[i] = colour.r;
      pixels_[i + 1] = colour.g;
      pixels_[i + 2] = colour.b;
      pixels_[i + 3] = colour.a;
    }
  }
}

void Picture::Checker(int x, int y, int size, int cells, Rgba light, Rgba dark) {
  const int cell = size / cells;
  for (int row = 0; row < cells; ++row) {
    for (int column = 0; column < cells; ++column) {
      FillRect(x + column * cell, y + row * cell, cell, cell, (row + column) % 2 == 0 ? light : dark);
    }
  }
}

int Picture::TextWidth(const std::string& text, int scale) {
  return stb_easy_font_width(const_cast<char*>(text.c_str())) * scale;
}

void Picture::DrawTextCentred(const std::string& text, int cx, int cy, int scale, Rgba colour) {
  // Quads of four vertices, 16 bytes each (x, y, z floats and a colour).
  std::vector<char> buffer(text.size() * 270 + 1024);
  const int quads = stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), nullptr, buffer.data(),
                                        static_cast<int>(buffer.size()));
  const int left = cx - TextWidth(text, scale) / 2;
  const int top = cy - kFontHeight * scale / 2;
  for (int q = 0; q < quads; ++q) {
    const float* v = reinterpret_cast<const float*>(buffer.data() + q * 64);
    // Corners 0 and 2 of each quad, 4 floats apart.
    const float x0 = v[0], y0 = v[1], x1 = v[8], y1 = v[9];
    FillRect(left + static_cast<int>(x0 * static_cast<float>(scale)), top + static_cast<int>(y0 * static_cast<float>(scale)),
             static_cast<int>((x1 - x0) * static_cast<float>(scale)), static_cast<int>((y1 - y0) * static_cast<float>(scale)),
             colour);
  }
}

bool Picture::SavePng(const std::string& path) const {
  const std::string part = path + ".part";
  if (stbi_write_png(part.c_str(), width_, height_, 4, pixels_.data(), width_ * 4) == 0) return false;
  std::error_code error;
  std::filesystem::rename(part, path, error);
  return !error;
}

}  // namespace contentgen
