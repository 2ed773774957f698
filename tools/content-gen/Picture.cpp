/*
 * A pixel canvas in memory, four bytes to a pixel, that can be saved as a PNG. The shape and text
 * calls all end in FillRect, which clips to the canvas and overwrites colour and alpha together.
 * Shapes may therefore hang over the border, and nothing is blended with what lies beneath.
 */
#include "Picture.h"

#include <stb/stb_easy_font.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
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

// Unlike the drawing calls this does no clipping: x and y must lie inside the picture.
Rgba Picture::At(int x, int y) const {
  const std::size_t i = static_cast<std::size_t>((y * width_ + x) * 4);
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

// The right and bottom edges are exclusive. A rectangle wholly outside, or with no positive width
// or height, leaves the loops with nothing to do.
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
  // Whole pixels only, so a remainder stays unpainted at the right and bottom: size 100 with 6
  // cells gives cells of 16 and covers 96. `cells` must not be 0.
  const int cell = size / cells;
  for (int row = 0; row < cells; ++row) {
    for (int column = 0; column < cells; ++column) {
      FillRect(x + column * cell, y + row * cell, cell, cell, (row + column) % 2 == 0 ? light : dark);
    }
  }
}

void Picture::FillDisc(float cx, float cy, float radius, float inner, Rgba colour) {
  const int x0 = std::max(0, static_cast<int>(cx - radius)), x1 = std::min(width_, static_cast<int>(cx + radius) + 1);
  const int y0 = std::max(0, static_cast<int>(cy - radius)), y1 = std::min(height_, static_cast<int>(cy + radius) + 1);
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      // Distance is measured from the pixel's centre, hence the half.
      const float dx = static_cast<float>(px) + 0.5f - cx, dy = static_cast<float>(py) + 0.5f - cy;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d > radius) continue;
      // With inner = radius the division by zero is never reached, since pixels beyond the radius
      // were skipped above. For radius 10, inner 6 and d = 8 the share is 0.5, turning alpha 255
      // into 128 after rounding.
      const float share = d <= inner ? 1.0f : (radius - d) / (radius - inner);
      Rgba c = colour;
      c.a = static_cast<std::uint8_t>(static_cast<float>(colour.a) * share + 0.5f);
      FillRect(px, py, 1, 1, c);
    }
  }
}

void Picture::FillTriangle(Vec2i a, Vec2i b, Vec2i c, Rgba colour) {
  // The sign tells on which side of the line p-q the point lies, and 0 means on it.
  const auto edge = [](Vec2i p, Vec2i q, int x, int y) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
  const int x0 = std::max(0, std::min({a.x, b.x, c.x})), x1 = std::min(width_ - 1, std::max({a.x, b.x, c.x}));
  const int y0 = std::max(0, std::min({a.y, b.y, c.y})), y1 = std::min(height_ - 1, std::max({a.y, b.y, c.y}));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const int e0 = edge(a, b, x, y), e1 = edge(b, c, x, y), e2 = edge(c, a, x, y);
      // Accepting all signs alike, positive or negative, lets the corners come in either order.
      // Pixels on the edges are included.
      if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) FillRect(x, y, 1, 1, colour);
    }
  }
}

int Picture::TextWidth(const std::string& text, int scale) {
  return stb_easy_font_width(const_cast<char*>(text.c_str())) * scale;
}

void Picture::DrawTextCentred(const std::string& text, int cx, int cy, int scale, Rgba colour) {
  // Quads of four vertices, 16 bytes each (x, y, z floats and a colour).
  std::vector<char> buffer(text.size() * 270 + 1024);
  // The font yields rectangles in its own units, laid out from (0, 0) with y downwards as in the
  // picture; scaling and placing happen below.
  const int quads = stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), nullptr, buffer.data(),
                                        static_cast<int>(buffer.size()));
  const int left = cx - TextWidth(text, scale) / 2;
  // For scale 6 and cy = 300 the top is 300 - 7 * 6 / 2 = 279.
  const int top = cy - kFontHeight * scale / 2;
  for (int q = 0; q < quads; ++q) {
    // A quad takes 4 * 16 = 64 bytes, so vertex 2 begins at float 8.
    const float* v = reinterpret_cast<const float*>(buffer.data() + q * 64);
    // Corners 0 and 2 of each quad, 4 floats apart.
    const float x0 = v[0], y0 = v[1], x1 = v[8], y1 = v[9];
    FillRect(left + static_cast<int>(x0 * static_cast<float>(scale)), top + static_cast<int>(y0 * static_cast<float>(scale)),
             static_cast<int>((x1 - x0) * static_cast<float>(scale)), static_cast<int>((y1 - y0) * static_cast<float>(scale)),
             colour);
  }
}

bool Picture::SavePng(const std::string& path) const {
  // The picture goes to a neighbouring file first, so a failed write leaves an existing picture at
  // `path` untouched. The rename reports through `error` instead of throwing.
  const std::string part = path + ".part";
  if (stbi_write_png(part.c_str(), width_, height_, 4, pixels_.data(), width_ * 4) == 0) return false;
  std::error_code error;
  std::filesystem::rename(part, path, error);
  return !error;
}

}  // namespace contentgen
