/*
 * Ties the component and field names used in scene descriptions to the clip players' members, so
 * that reading a description fills those members directly.
 */
#include "platform/animation/AnimationComponents.h"

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClipCodec.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"

namespace platform {

void AnimationComponents::Register(ComponentRegistry& registry) {
  registry.Register<Animation>("Animation").Field("clip", &Animation::clip).Field("clips", &Animation::clips);
  registry.Register<Animator>("Animator").Field("clips", &Animator::clips);
}

}  // namespace platform
