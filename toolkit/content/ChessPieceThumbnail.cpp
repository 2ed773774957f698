#include "toolkit/content/ChessPieceThumbnail.h"

namespace toolkit {

void ChessPieceThumbnail::Tint(const platform::Color& color) {
  if (platform::Image* image = Image.get()) image->SetColor(color);
}

void ChessPieceThumbnail::SetSprite(const std::string& sprite) {
  if (platform::Image* image = Image.get()) image->sprite = sprite;
}

}  // namespace toolkit
