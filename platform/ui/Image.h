#pragma once
// Image: a sprite drawn in its rectangle, tinted by its colour. The sprite is named
// by its content key; the window back end resolves it.
#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

class Image final : public Graphic {
 public:
  std::string sprite;
  bool preserveAspect = false;
};

}  // namespace platform
