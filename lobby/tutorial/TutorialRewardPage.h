#pragma once
// TutorialRewardPage: what the lessons earned (the crimson board and the Siamese
// pieces); its look is scene data.
#include "toolkit/screens/UIScreen.h"

namespace lobby {

class TutorialRewardPage : public toolkit::UIScreen {
 public:
  void Init() override;
};

}  // namespace lobby
