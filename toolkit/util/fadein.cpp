/*
 * Fades the image to full alpha; OnStart clears the alpha first, while fadeIn itself does not.
 */
#include "toolkit/util/fadein.h"

#include "platform/tween/Tweens.h"

namespace toolkit {

void fadein::OnStart() {
  if (platform::Image* image = backgroundImage.get()) image->SetAlpha(0.0f);
  fadeIn();
}

void fadein::fadeIn() {
  platform::Image* image = backgroundImage.get();
  if (image == nullptr) return;
  // Otherwise two fades could drive the same alpha.
  platform::Tweens::Kill(*image);
  platform::Tweens::Fade(*image, 1.0f, kSeconds)->SetEase(platform::Ease::Linear);
}

}  // namespace toolkit
