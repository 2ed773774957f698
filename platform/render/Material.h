#pragma once
// Material: how a mesh's surface looks. Lit surfaces take the scene's
// directional light (Lambert, plus a fixed ambient share); unlit ones show
// their colour as it is. The texture, when there is one, is multiplied in.
#include <memory>

#include "platform/core/Color.h"
#include "platform/content/Texture.h"

namespace platform {

struct Material {
  Color color{};
  std::shared_ptr<const Texture> texture;  // rows from the top: v = 0 is the top row
  bool lit = true;
};

}  // namespace platform
