#pragma once
// Image: a sprite drawn in its rectangle, tinted by its colour. The sprite is named
// by its content key; the window back end resolves it.
//   Filled  the first fillAmount of the rectangle along fillMethod, from fillOrigin
//           (0: left or bottom, 1: right or top), the sprite cut with it
#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };

class Image final : public Graphic {
 public:
  std::string sprite;
  bool preserveAspect = false;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount); }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace platform
