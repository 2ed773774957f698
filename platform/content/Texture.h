#pragma once
// A decoded picture of the content: 8-bit RGBA rows, top row first, named after
// its file without the extension. Sprites cut rectangles out of one.
//
// The GL device uploads a texture the first time something draws it and again
// whenever its version changes: code that rewrites the pixels of a texture it owns
// (glyph atlases, video frames) bumps the version.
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
  std::uint64_t version = 1;
  // Drawn on the GPU by a camera (Camera::SetTargetSize): it has no pixels here.
  bool renderTarget = false;

  // The status of bytes that are not a picture.
  static constexpr const char* kBadTexture = "CONTENT_BAD_TEXTURE";

  // Decodes a PNG or JPEG file's bytes; a status names `name` when they are not a picture.
  static Status Decode(const std::string& bytes, std::string name, Texture& out);
};

// Slice borders in pixels: a sliced image keeps the corners at their size and
// stretches the edges one way only.
struct SpriteBorder {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

struct Sprite {
  std::string name;
  std::shared_ptr<const Texture> texture;
  Vector2 origin;  // rectangle in texture pixels, from the lower-left corner
  Vector2 size;
  Vector2 pivot;   // normalised within rect; (0, 0) is the lower-left corner
  SpriteBorder border;
  float pixelsPerUnit = 100.0f;  // in the 3D scene: pixels per world unit
};

}  // namespace platform
