#pragma once
// Making tweens. Every tween made here is running at once (it takes its first step
// on the next frame) in the TweenManager of the runtime its target belongs to; a
// tween of a bare value runs in Runtime::Current()'s. Property tweens target the
// component they change: they die with it, and Kill/Complete find them through it.
// End values are fixed now; start values are read when each tween begins.
#include <cstdint>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/ValueTween.h"

namespace platform {

class CanvasGroup;
class Graphic;
class Object;
class RectTransform;
class SpriteRenderer;
class Runtime;
class Transform;

class Tweens {
 public:
  // --- values, through a getter and a setter ---
  template <class V>
  static std::shared_ptr<ValueTween<V>> To(typename ValueTween<V>::Getter getter,
                                           typename ValueTween<V>::Setter setter, V end, float duration);

  // --- transform ---
  static TweenPtr Move(Transform& node, Vector3 end, float duration);  // world position
  static TweenPtr MoveX(Transform& node, float end, float duration);
  // Adds `by` to the world position over the duration, a little each step, so that
  // several of these on one node add up (each can have its own ease).
  static TweenPtr MoveBy(Transform& node, Vector3 by, float duration);
  static TweenPtr LocalMove(Transform& node, Vector3 end, float duration);
  static TweenPtr LocalMoveX(Transform& node, float end, float duration);
  static TweenPtr LocalMoveY(Transform& node, float end, float duration);
  static TweenPtr LocalScale(Transform& node, Vector3 end, float duration);
  static TweenPtr LocalRotate(Transform& node, Vector3 endEulerDegrees, float duration);
  // Turns on from the start rotation by these Euler angles the whole way round,
  // past 360 degrees (LocalRotate takes the shortest way to its end).
  static TweenPtr LocalRotateBy(Transform& node, Vector3 eulerDegrees, float duration);
  // Shakes the local rotation and comes back to it (see ShakeTween).
  static TweenPtr ShakeRotation(Transform& node, float duration, Vector3 strength, int vibrato = 10,
                                float randomness = 90.0f, bool fadeOut = true);
  // --- canvas ---
  static TweenPtr AnchorPos(RectTransform& rect, Vector2 end, float duration);
  static TweenPtr AnchorPosX(RectTransform& rect, float end, float duration);
  static TweenPtr Fade(CanvasGroup& group, float end, float duration);
  // Images and labels: their colour's alpha, or the whole colour.
  static TweenPtr Fade(Graphic& graphic, float end, float duration);
  static TweenPtr ColorTo(Graphic& graphic, Color end, float duration);
  // --- sprites of the 3D scene: their colour's alpha ---
  static TweenPtr Fade(SpriteRenderer& sprite, float end, float duration);

  // An empty sequence, running; fill it before the next frame.
  static SequencePtr NewSequence(Runtime& runtime);
  static SequencePtr NewSequence();

  // Top-level tweens of `target` (the component a property tween changes, or what
  // SetTarget named), in `target`'s runtime; returns how many.
  static int Kill(const Object& target, bool complete = false);
  static int Complete(const Object& target);
  // Puts them back to their state before their delays, paused.
  static int Rewind(const Object& target);
  static bool IsTweening(const Object& target);

 private:
  static void Run(const TweenPtr& tween, Runtime& runtime);
  static void RunInCurrent(const TweenPtr& tween);
};

template <class V>
std::shared_ptr<ValueTween<V>> Tweens::To(typename ValueTween<V>::Getter getter,
                                          typename ValueTween<V>::Setter setter, V end, float duration) {
  auto tween = std::make_shared<ValueTween<V>>(std::move(getter), std::move(setter), std::move(end), duration);
  RunInCurrent(tween);
  return tween;
}

}  // namespace platform
