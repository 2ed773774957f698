#pragma once
// Picture: an RGBA canvas for the generated store and gallery pictures: filled
// rectangles, a checker pattern, and text in a small built-in bitmap font.
#include <cstdint>
#include <string>
#include <vector>

namespace contentgen {

struct Vec2i {
  int x = 0, y = 0;
};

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
  // A disc centred on (cx, cy); its alpha falls from the colour's at `inner` to 0 at
  // `radius` (inner = radius gives a hard edge). Pixels are replaced where it covers.
  void FillDisc(float cx, float cy, float radius, float inner, Rgba colour);
  // A filled triangle with a hard edge.
  void FillTriangle(Vec2i a, Vec2i b, Vec2i c, Rgba colour);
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
