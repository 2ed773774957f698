#pragma once
// PrivacyPolicyScreen: the privacy policy page (its text is scene data).
#include "toolkit/screens/UIScreen.h"

namespace lobby {

class PrivacyPolicyScreen : public toolkit::UIScreen {
 public:
  void Init() override;
};

}  // namespace lobby
