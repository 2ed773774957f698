/*
 * Stores a fraction and copies it to the fill amount of a set of images.
 */
#include "toolkit/widgets/ProgressBar.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace toolkit {

void ProgressBar::SetProgress(float progress) {
  _Progress = progress;
  Apply();
}

void ProgressBar::Apply() {
  // The search result is kept, so images added later are not picked up; an empty result is
  // searched again next time.
  if (FillImage.empty()) {
    for (platform::Image* image : gameObject().GetComponentsInChildren<platform::Image>(false)) {
      if (image->type == platform::ImageType::Filled) FillImage.emplace_back(image);
    }
  }
  const float amount = std::clamp(_Progress, 0.0f, 1.0f);
  for (const auto& ref : FillImage) {
    if (platform::Image* image = ref.get()) image->SetFillAmount(amount);
  }
}

}  // namespace toolkit
