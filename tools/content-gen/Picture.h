#pragma once
// Picture: an RGBA canvas for the generated store and gallery pictures: filled
// rectangles, a checker pattern, and text in a small built-in bitmap font.
#include <cstdint>
#include <string>
#include <vector>

namespace contentgen {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

class Picture {
 public:
  Picture(int width, int height, Rgba fill);

  int width() const { return width_; }
  int height() const { return height_; }
  Rgba At(int x, int y) const;

  void FillRect(int x, int y, int w, int h, Rgba colour);
  void Checker(int x, int y, int size, int cells, Rgba light, Rgba dark);
  // Text centred on (cx, cy), each font pixel drawn `scale` pixels wide.
  void DrawTextCentred(const std::string& text, int cx, int cy, int scale, Rgba colour);
  // The width in picture pixels that DrawTextCentred gives the text.
  static int TextWidth(const std::string& text, int scale);

  // Writes a PNG, replacing the file in one step; false when it cannot.
  bool SavePng(const std::string& path) const;

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;  // rows top first
};

}  // namespace contentgen
