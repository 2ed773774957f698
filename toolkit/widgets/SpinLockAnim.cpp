/*
 * Clip lengths are read from the component that plays them and turned into scaled waits the caller
 * can await. The Animation overloads return at once with the clip already started, while the
 * Animator one is itself a routine that has to be run.
 */
#include "toolkit/widgets/SpinLockAnim.h"

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

namespace toolkit {

platform::WaitForSeconds SpinLockAnim::PlayAnimaTION(const platform::Component& owner, const std::string& animationname) {
  return PlayAnimaTION(owner.gameObject(), animationname);
}

platform::WaitForSeconds SpinLockAnim::PlayAnimaTION(platform::GameObject& owner, const std::string& animationname) {
  auto* animation = owner.GetComponent<platform::Animation>();
  if (animation == nullptr) {
    platform::Log::Error("SpinLockAnim: no Animation on " + owner.Description());
    return {0.0f};
  }
  const platform::AnimationClip* clip = animation->GetClip(animationname);
  // A name without a clip counts as length 0, so the wait never reads through a null clip.
  const float length = clip != nullptr ? clip->length : 0.0f;
  if (!animation->Play(animationname)) return {0.0f};
  return {length};
}

platform::Routine SpinLockAnim::PlaySimpleAnimaTOR(platform::GameObject& owner, int clipID) {
  // The object may go while the clip plays.
  platform::Ref<platform::GameObject> target(&owner);
  // Switched on before the search, which covers active objects.
  owner.SetActive(true);
  auto* animator = owner.GetComponentInChildren<platform::Animator>();
  if (animator == nullptr) {
    platform::Log::Error("Cannot find AnimaTOR in " + owner.Description());
    co_await platform::WaitForSeconds{kMissingAnimatorWait};
    co_return;
  }
  const auto& clips = animator->animationClips();
  // A bad index ends the routine with no wait and leaves the object switched on; with 2 clips,
  // only 0 and 1 pass.
  if (clipID < 0 || static_cast<std::size_t>(clipID) >= clips.size()) {
    platform::Log::Error("SpinLockAnim: the Animator in " + owner.Description() + " has no clip " + std::to_string(clipID));
    co_return;
  }
  // Read before the wait, since the clip list may be gone with its object afterwards.
  const float length = clips[static_cast<std::size_t>(clipID)].length;
  animator->Play(clips[static_cast<std::size_t>(clipID)].name);
  co_await platform::WaitForSeconds{length};
  if (platform::GameObject* shown = target.get()) shown->SetActive(false);
}

}  // namespace toolkit
