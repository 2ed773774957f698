#pragma once
// ProgressBar: a fraction drawn as the fill of its filled images, clamped to
// [0, 1]. Without images set, the first apply takes every filled image on the
// bar's object and its active descendants.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace toolkit {

class ProgressBar : public platform::Component {
 public:
  float Progress() const { return _Progress; }
  // Stores the value and applies it at once.
  void SetProgress(float progress);

  std::vector<platform::Ref<platform::Image>> FillImage;

 private:
  void Apply();
  float _Progress = 0.0f;
};

}  // namespace toolkit
