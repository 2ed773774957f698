#pragma once
// Light: a directional light, shining along its object's forward. Lit
// materials take the first active light of the loaded scenes; with none they
// show their own colour.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace platform {

class Light final : public Component {
 public:
  Color color{};
  float intensity = 1.0f;

  Vector3 direction() const { return transform().forward(); }
};

}  // namespace platform
