#pragma once
// Image: a sprite drawn in its rectangle, tinted by its colour; without a sprite,
// a plain rectangle of its colour.
//   Simple  the sprite stretched over the rectangle (preserveAspect: fitted, centred)
//   Sliced  the sprite's border corners kept at their size, edges and centre stretched
//   Filled  the first fillAmount of the rectangle along fillMethod, from fillOrigin
//           (0: left or bottom, 1: right or top), the sprite cut with it
#include <memory>

#include "platform/content/Texture.h"
#include "platform/ui/Graphic.h"

namespace platform {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };

class Image final : public Graphic {
 public:
  std::shared_ptr<const Sprite> sprite;
  bool preserveAspect = false;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount); }

  void Populate(DrawContext& context, const CanvasNode& node) const override;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace platform
