#pragma once
// OscillatorSine: bobs its object's first child up and down by Amplitude, one
// cycle per OneCycleDuration, from a random phase.
#include "platform/core/Component.h"

namespace toolkit {

class OscillatorSine : public platform::Component {
 public:
  // The game's own turn: 6.28, not 2 pi.
  static constexpr float kTurn = 6.28f;

  void OnStart() override;
  void OnFixedUpdate() override;

  float OneCycleDuration = 1.0f;
  float Amplitude = 1.0f;
  float Timer = 1.0f;
};

}  // namespace toolkit
