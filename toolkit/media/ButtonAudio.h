#pragma once
// ButtonAudio: a button's own click sound, played on "SFX" (after Delay seconds
// when that is above 0) in place of the default click. Without a sound service it
// stays silent.
#include <string>

#include "platform/core/Component.h"

namespace toolkit {

class ButtonAudio : public platform::Component {
 public:
  void OnStart() override;
  void PlaySound();

  std::string SoundName;
  float Delay = 0.0f;
};

}  // namespace toolkit
