#pragma once
// ChessPieceThumbnail: a picture of a piece on a button, tinted and swapped by scene events.
#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace toolkit {

class ChessPieceThumbnail : public platform::Component {
 public:
  platform::Ref<platform::Image> Image;
  platform::Ref<platform::Button> Button;

  void Tint(const platform::Color& color);
  void SetSprite(std::shared_ptr<const platform::Sprite> sprite);
};

}  // namespace toolkit
