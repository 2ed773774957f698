/*
 * Turns the bytes of a picture file into RGBA pixels through stb_image; `out` is written only on
 * success.
 */
#include "platform/content/Texture.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstring>

namespace platform {

Status Texture::Decode(const std::string& bytes, std::string name, Texture& out) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    return Status::Error(kBadTexture, name + ": the file is too large");
  }
  int width = 0, height = 0, channels = 0;
  // The final 4 forces four channels whatever the file holds.
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                        &width, &height, &channels, 4);
  if (data == nullptr) {
    return Status::Error(kBadTexture, name + ": not a picture (" + stbi_failure_reason() + ")");
  }
  out.name = std::move(name);
  out.width = width;
  out.height = height;
  // Widened before multiplying: 40000 by 20000 pixels need 3.2 billion bytes, beyond a 32-bit int.
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  out.pixels.assign(data, data + size);
  stbi_image_free(data);
  return {};
}

}  // namespace platform
