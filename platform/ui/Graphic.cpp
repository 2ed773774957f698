/*
 * Works out the shown alpha on each call: 0.5 under groups at 0.5 gives 0.25.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

float Graphic::ShownAlpha() const { return color_.a * CanvasGroup::EffectiveAlpha(gameObject()); }

Color Graphic::ShownColor() const { return {color_.r, color_.g, color_.b, ShownAlpha()}; }

}  // namespace platform
