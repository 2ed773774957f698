#pragma once
// Animation_PlaySoundDuringClip: an animation's event calls PlaySound (by method
// name, as a message with the sound's name) to play a sound once on the default
// channel, a second later.
#include <string>

#include "platform/core/Component.h"

namespace toolkit {

class Animation_PlaySoundDuringClip : public platform::Component {
 public:
  static constexpr float kDelay = 1.0f;

  Animation_PlaySoundDuringClip();
  void PlaySound(const std::string& audioclipname);
};

}  // namespace toolkit
