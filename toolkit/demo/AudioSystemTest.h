#pragma once
// AudioSystemTest: the sound service's calls on the default channel: a one-shot
// clip group, a one-shot three seconds late, a clip played on the channel, and stop.
#include <string>

#include "toolkit/screens/UIScreen.h"

namespace toolkit {

class AudioSystemTest final : public UIScreen {
 public:
  static constexpr float kDelaySeconds = 3.0f;

  // A content key the screen holds and never plays.
  std::string ar;

  void Init() override;
};

}  // namespace toolkit
