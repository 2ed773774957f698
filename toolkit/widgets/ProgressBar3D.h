#pragma once
// ProgressBar3D: a fraction drawn as the x scale of a fill sprite in the scene
// (not clamped), kept against the bar's left edge. Without a fill set, the first
// apply takes the child "Fill".
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"

namespace toolkit {

class ProgressBar3D : public platform::Component {
 public:
  float Progress() const { return _Progress; }
  void SetProgress(float progress);

  platform::Ref<platform::Transform> FillImage;
  platform::Vector3 LocalScale{1.0f, 1.0f, 1.0f};

 private:
  void Apply();
  float _Progress = 0.0f;
};

}  // namespace toolkit
