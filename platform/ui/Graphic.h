#pragma once
// Graphic: a visible canvas element with a colour; the pointer can hit it when
// raycastTarget is set. Its shown alpha is its colour's alpha times the alpha of
// the canvas groups above it.
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace platform {

class Graphic : public Component {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  bool raycastTarget = true;

  float ShownAlpha() const;

 protected:
  Graphic() = default;

 private:
  Color color_{};
};

}  // namespace platform
