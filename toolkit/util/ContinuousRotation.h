#pragma once
// ContinuousRotation: turns its object about its own forward axis by
// RotationSpeed degrees every fixed step.
#include "platform/core/Component.h"

namespace toolkit {

class ContinuousRotation : public platform::Component {
 public:
  void OnFixedUpdate() override;
  float RotationSpeed = 0.0f;
};

}  // namespace toolkit
