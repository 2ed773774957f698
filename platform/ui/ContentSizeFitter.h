#pragma once
// ContentSizeFitter: sizes its own rectangle to what its layout group (or its
// LayoutElement) needs, along each axis that fits: the preferred or the minimum size.
#include "platform/core/Component.h"

namespace platform {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter final : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  // Sets the size now (the rebuilder calls it before the group places its children).
  void Fit();
  void OnUpdate() override;
};

}  // namespace platform
