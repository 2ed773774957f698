#pragma once
// screenshot: the space key going down captures the window to "screenshot.png"
// at four times its resolution (in the folder the game's ScreenCapture writes to).
#include "platform/core/Component.h"

namespace toolkit {

class screenshot : public platform::Component {
 public:
  static constexpr const char* kFile = "screenshot.png";
  static constexpr int kSuperSize = 4;

  void OnUpdate() override;
};

}  // namespace toolkit
