/*
 * Runs at most one endless alpha tween on the sprite, ending the old one before each restart.
 */
#include "toolkit/util/OscillatorFade.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

namespace toolkit {

void OscillatorFade::OnCreate() {
  SR = GetComponent<platform::SpriteRenderer>();
  // Read before Reset first changes the alpha, so each restart begins from this colour.
  if (platform::SpriteRenderer* sprite = SR.get()) OriginalColour = sprite->color;
}

void OscillatorFade::Reset() {
  if (CurrentTween) CurrentTween->Kill();
  CurrentTween.reset();
  // Tested after the kill, so that two alphas of 1 end a running pulse.
  if (AlphaStart == 1.0f && AlphaEnd == 1.0f) return;
  platform::SpriteRenderer* sprite = SR.get();
  if (sprite == nullptr) return;
  sprite->color = OriginalColour;
  sprite->color.a = AlphaStart;
  CurrentTween = platform::Tweens::Fade(*sprite, AlphaEnd, OneCycleDuration);
  CurrentTween->SetLoops(platform::Tween::kInfiniteLoops, Yoyo ? platform::LoopType::Yoyo : platform::LoopType::Restart)
      .SetDelay(kDelay);
}

}  // namespace toolkit
