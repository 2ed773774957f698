#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

float Graphic::ShownAlpha() const { return color_.a * CanvasGroup::EffectiveAlpha(gameObject()); }

}  // namespace platform
