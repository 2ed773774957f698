#pragma once
// OscillatorFade: pulses the alpha of the sprite on its object between AlphaStart
// and AlphaEnd, one way per OneCycleDuration, for ever (back and forth with Yoyo),
// after a tenth of a second. With both alphas 1 nothing pulses.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"

namespace toolkit {

class OscillatorFade : public platform::Component {
 public:
  static constexpr float kDelay = 0.1f;

  void OnCreate() override;
  void OnStart() override { Reset(); }
  // Starts the pulse again (or stops it, when both alphas are now 1).
  void Reset();

  float OneCycleDuration = 1.0f;
  float AlphaStart = 1.0f;
  float AlphaEnd = 1.0f;
  platform::Ref<platform::SpriteRenderer> SR;
  platform::Color OriginalColour{};
  bool Yoyo = true;
  platform::TweenPtr CurrentTween;
};

}  // namespace toolkit
