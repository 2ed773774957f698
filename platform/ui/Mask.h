#pragma once
// Mask: clips everything below its object to its rectangle (the scroll views'
// viewports), both where it is drawn and where the pointer can hit. The clip is
// the axis-aligned bounds of the rectangle on the display; nested masks intersect.
#include "platform/core/Component.h"

namespace platform {

class Mask final : public Component {};

}  // namespace platform
