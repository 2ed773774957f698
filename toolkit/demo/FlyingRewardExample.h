#pragma once
// FlyingRewardExample: one button that sends a burst of each reward blueprint
// across the screen.
#include "toolkit/screens/UIScreen.h"

namespace toolkit {

class FlyingRewardExample final : public UIScreen {
 public:
  static constexpr int kParticles = 6;

  void Init() override;
};

}  // namespace toolkit
