#pragma once
// Graphic: a visible canvas element with a colour; the pointer can hit it when
// raycastTarget is set. Its shown alpha is its colour's alpha times the alpha of
// the canvas groups above it.
//
// A graphic draws by adding quads to the frame's draw list in Populate (see
// DrawList.h); widgets of other layers that draw something of their own derive
// from Graphic and do the same.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/CanvasNode.h"

namespace platform {

class Graphic : public Component {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  bool raycastTarget = true;

  float ShownAlpha() const;
  // Its colour with the shown alpha.
  Color ShownColor() const;

  // Adds what it draws; `node` is where the canvas walk placed its object.
  virtual void Populate(DrawContext& context, const CanvasNode& node) const = 0;

 protected:
  Graphic() = default;

 private:
  Color color_{};
};

}  // namespace platform
