#pragma once
// A decoded picture of the content: 8-bit RGBA rows, top row first, named after
// its file without the extension. Sprites cut rectangles out of one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Status.h"
#include "platform/core/Vector2.h"

namespace platform {

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

  // Decodes a PNG or JPEG file's bytes; a status names `name` when they are not a picture.
  static Status Decode(const std::string& bytes, std::string name, Texture& out);
};

struct Sprite {
  std::string name;
  std::shared_ptr<const Texture> texture;
  Vector2 origin;  // rectangle in texture pixels, from the lower-left corner
  Vector2 size;
  Vector2 pivot;   // normalised within rect; (0, 0) is the lower-left corner
};

}  // namespace platform
