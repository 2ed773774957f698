#pragma once
// ScreenTest: opens the demo scene on its main menu, whatever screen the scene shows.
#include "platform/core/Component.h"

namespace toolkit {

class ScreenTest final : public platform::Component {
 public:
  void OnCreate() override;
};

}  // namespace toolkit
