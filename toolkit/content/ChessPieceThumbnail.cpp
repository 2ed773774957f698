/*
 * Passes a tint or a new sprite on to the referenced image, doing nothing while that reference is
 * empty.
 */
#include "toolkit/content/ChessPieceThumbnail.h"

namespace toolkit {

void ChessPieceThumbnail::Tint(const platform::Color& color) {
  if (platform::Image* image = Image.get()) image->SetColor(color);
}

void ChessPieceThumbnail::SetSprite(std::shared_ptr<const platform::Sprite> sprite) {
  if (platform::Image* image = Image.get()) image->sprite = std::move(sprite);
}

}  // namespace toolkit
