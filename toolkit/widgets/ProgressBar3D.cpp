/*
 * Scales a fill object to a fraction and shifts it, so that it shrinks towards one side instead of
 * its middle.
 */
#include "toolkit/widgets/ProgressBar3D.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace toolkit {

void ProgressBar3D::SetProgress(float progress) {
  _Progress = progress;
  Apply();
}

void ProgressBar3D::Apply() {
  if (FillImage.get() == nullptr) FillImage = transform().Find("Fill");
  platform::Transform* fill = FillImage.get();
  if (fill == nullptr) {
    platform::Log::Error("ProgressBar3D: " + gameObject().name() + " has no child Fill");
    return;
  }
  LocalScale.x = _Progress;
  fill->SetLocalScale({_Progress, LocalScale.y, LocalScale.z});
  const auto* sprite = fill->gameObject().GetComponent<platform::SpriteRenderer>();
  const float width = sprite != nullptr ? sprite->size.x : 1.0f;
  // With width 2 and progress 0.5, x is -0.5: a centred fill then spans -1 to 0, keeping the left
  // edge of the full bar at -1.
  fill->SetLocalPosition({width * (_Progress - 1.0f) * 0.5f, 0.5f, 0.0f});
}

}  // namespace toolkit
