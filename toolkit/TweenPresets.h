#pragma once
// The game's named animation presets. Each prepares its element (activates it,
// puts it at the start state), starts its tweens at once and hands back the tween
// or sequence for the caller to chain or wait on (null where it says so).
// Durations are seconds; offsets are in the units of the position they move.
#include <cstdint>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace platform {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class SpriteRenderer;
}  // namespace platform

namespace toolkit {

class TweenPresets {
 public:
  // Up to maxscale times unit scale over half of expandduration (OutQuad), then back
  // to the scale at the call over half of shrinkduration (InQuad).
  static platform::SequencePtr PopScale(platform::Transform& node, float maxscale, float expandduration,
                                        float shrinkduration);

  // Panels move by their anchored position (x and y of the offset). A scene object
  // without a RectTransform logs an error and gives null.
  // From p + offset back to p, OutBack.
  static platform::TweenPtr FlyIn(platform::RectTransform& panel, platform::Vector3 offset, float duration);
  static platform::TweenPtr FlyIn(platform::GameObject& panel, platform::Vector3 offset, float duration);
  // From p to p + offset, InBack; it stays active.
  static platform::TweenPtr FlyOut(platform::RectTransform& panel, platform::Vector3 offset, float duration);
  static platform::TweenPtr FlyOut(platform::GameObject& panel, platform::Vector3 offset, float duration);
  static platform::TweenPtr FlyInHorizontal(platform::RectTransform& panel, float xoffset, float duration);
  static platform::TweenPtr FlyInHorizontal(platform::GameObject& panel, float xoffset, float duration);
  static platform::TweenPtr FlyOutHorizontal(platform::RectTransform& panel, float xoffset, float duration);
  static platform::TweenPtr FlyOutHorizontal(platform::GameObject& panel, float xoffset, float duration);

  // From startscale times its scale and alpha 0 to its scale (OutBack) and alpha 1
  // (OutQuad); gives the scale tween. An object without an Image gives null.
  static platform::TweenPtr SlamFadeIn(platform::Image& image, float startscale, float duration);
  static platform::TweenPtr SlamFadeIn(platform::GameObject& object, float startscale, float duration);
  // From startscale times its scale back to its scale, OutBack.
  static platform::TweenPtr SlamIn(platform::GameObject& object, float startscale, float duration);
  // From alpha 0 to the alpha it had, InQuad, after `delay`.
  static platform::TweenPtr FadeIn(platform::Graphic& graphic, float duration, float delay);
  static platform::TweenPtr FadeIn(platform::SpriteRenderer& sprite, float duration, float delay);

  // Rewinds the node's running tweens, then shakes its rotation by `strength`
  // degrees on every axis, `vibrato` times a second, fading out.
  static platform::TweenPtr Shake(platform::Transform& node, float duration, float strength, int vibrato);

  static void HideAllChildren(platform::Transform& node);
  static void HideAllChildren(platform::GameObject& object) { HideAllChildren(object.transform()); }

  // Counts the node's label from startvalue to endvalue, written "N0" between
  // prefix and suffix. Equal values: the end text at once and null; no label: null.
  static platform::TweenPtr RollTextActual(platform::GameObject& node, std::int64_t startvalue,
                                           std::int64_t endvalue, float duration, const std::string& prefix,
                                           const std::string& suffix, bool blankatstart);
  // The node rises by `distance` into its place (OutBack) while its label fades from
  // startingAlpha to endAlpha. No label: null.
  static platform::SequencePtr FloatIn(platform::GameObject& node, float startingAlpha, float endAlpha,
                                       float distance, float duration);
  // The node rises by `distance` (OutBack) while its label fades from startingAlpha
  // to endAlpha over fadeduration (OutCubic) after 0.1 s. No label: null.
  static platform::SequencePtr FloatOut(platform::GameObject& node, float startingAlpha, float endAlpha,
                                        float distance, float duration, float fadeduration);
  // blinkcount times: 0.3 s shown, 0.1 s fading out (InQuart), 0.2 s hidden; then
  // the group's object is deactivated.
  static platform::SequencePtr Blink(platform::CanvasGroup& group, int blinkcount);
  // The bounce-out curve at time / duration; the last two arguments are not used.
  static float CustomOutBounce(float time, float duration, float unusedOvershoot, float unusedPeriod);
  // Fades the object's canvas group (added when missing) to desiredalpha; at 0 or
  // below the object is deactivated at the end. A fade already running is stopped
  // first; an alpha within 0.01 of the goal is set at once (with the active state
  // the goal implies) and gives null.
  static platform::TweenPtr FadeCanvasGroup(platform::GameObject& go, float desiredalpha, float duration);

  static constexpr float kFadeCloseEnough = 0.01f;
  static constexpr float kFloatOutFadeDelay = 0.1f;
  static constexpr float kBlinkShown = 0.3f;
  static constexpr float kBlinkFade = 0.1f;
  static constexpr float kBlinkHidden = 0.2f;
  static constexpr float kShakeRandomness = 90.0f;
};

}  // namespace toolkit
