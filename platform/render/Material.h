#pragma once
// Material: how a mesh's surface looks. Lit surfaces take the scene's
// directional light (Lambert, plus a fixed ambient share); unlit ones show
// their colour as it is. The texture, when there is one, is multiplied in.
#include <memory>

#include "platform/core/Color.h"
#include "platform/render/Bitmap.h"

namespace platform {

struct Material {
  Color color{};
  std::shared_ptr<const Bitmap> texture;
  bool lit = true;
};

}  // namespace platform
