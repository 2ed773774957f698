/*
 * Builds ready-made tweens and sequences for panels, images, labels, sprites and canvas groups.
 * The entrance presets share a pattern: read the present value as the resting one, move the node
 * to its starting look at once, then animate back. They should therefore be called while the node
 * is at rest, since a value read halfway through another animation becomes the new resting value.
 * Overloads taking a GameObject find the needed component and forward to the typed version. A null
 * result can mean a missing component or that nothing needed animating, so callers must test
 * before chaining.
 */
#include "toolkit/TweenPresets.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "toolkit/util/NumberText.h"

namespace toolkit {

using platform::Ease;
using platform::Tweens;
using platform::Vector2;
using platform::Vector3;

namespace {

// Logs the missing RectTransform here, so the fly overloads for GameObjects only have to turn the
// null into a null tween.
platform::RectTransform* PanelOf(platform::GameObject& panel) {
  auto* rect = panel.GetComponent<platform::RectTransform>();
  if (rect == nullptr) platform::Log::Error("TweenPresets: " + panel.name() + " has no RectTransform to move");
  return rect;
}

// Serves both the immediate text and the rolling updates of RollTextActual, so the two are
// formatted alike.
std::string RolledText(std::int64_t value, const std::string& prefix, const std::string& suffix) {
  return prefix + NumberText::Format(value, "N0") + suffix;
}

}  // namespace

// Grows to maxscale and returns to the scale held at the call. Each duration is halved: 0.4 and
// 0.2 give 0.2 seconds up and 0.1 seconds down.
platform::SequencePtr TweenPresets::PopScale(platform::Transform& node, float maxscale, float expandduration,
                                             float shrinkduration) {
  const Vector3 rest = node.localScale();
  auto sequence = Tweens::NewSequence(node.runtime());
  sequence->SetTarget(node);
  // The peak is an absolute scale, not a multiple of the resting one: with maxscale 1.2, a node
  // resting at 2 shrinks to 1.2 before it returns to 2.
  auto up = Tweens::LocalScale(node, Vector3::One() * maxscale, expandduration * 0.5f);
  up->SetEase(Ease::OutQuad);
  auto down = Tweens::LocalScale(node, rest, shrinkduration * 0.5f);
  down->SetEase(Ease::InQuad);
  sequence->Append(up).Append(down);
  return sequence;
}

platform::TweenPtr TweenPresets::FlyIn(platform::RectTransform& panel, Vector3 offset, float duration) {
  panel.gameObject().SetActive(true);
  const Vector2 home = panel.anchoredPosition;
  // The panel jumps to its starting point in the same call that activates it. With home (10, 20)
  // and offset (0, -300) it starts at (10, -280) and flies back to (10, 20); the offset's z is
  // ignored.
  panel.anchoredPosition = home + Vector2{offset.x, offset.y};
  auto tween = Tweens::AnchorPos(panel, home, duration);
  tween->SetEase(Ease::OutBack);
  return tween;
}

platform::TweenPtr TweenPresets::FlyIn(platform::GameObject& panel, Vector3 offset, float duration) {
  platform::RectTransform* rect = PanelOf(panel);
  return rect != nullptr ? FlyIn(*rect, offset, duration) : nullptr;
}

// Moves the panel away by the offset and leaves it there, still active. A later FlyIn would take
// that far position as home, so the caller must restore the position first.
platform::TweenPtr TweenPresets::FlyOut(platform::RectTransform& panel, Vector3 offset, float duration) {
  panel.gameObject().SetActive(true);
  auto tween = Tweens::AnchorPos(panel, {offset.x, offset.y}, duration);
  // Relative mode makes the offset a distance from the starting position: from (10, 20), an offset
  // of (0, -300) ends at (10, -280) instead of at (0, -300).
  tween->SetRelative().SetEase(Ease::InBack);
  return tween;
}

platform::TweenPtr TweenPresets::FlyOut(platform::GameObject& panel, Vector3 offset, float duration) {
  platform::RectTransform* rect = PanelOf(panel);
  return rect != nullptr ? FlyOut(*rect, offset, duration) : nullptr;
}

// Like FlyIn, but reads, writes and animates x alone, so y is left to whatever else controls it.
platform::TweenPtr TweenPresets::FlyInHorizontal(platform::RectTransform& panel, float xoffset, float duration) {
  panel.gameObject().SetActive(true);
  const float home = panel.anchoredPosition.x;
  panel.anchoredPosition.x = home + xoffset;
  auto tween = Tweens::AnchorPosX(panel, home, duration);
  tween->SetEase(Ease::OutBack);
  return tween;
}

platform::TweenPtr TweenPresets::FlyInHorizontal(platform::GameObject& panel, float xoffset, float duration) {
  platform::RectTransform* rect = PanelOf(panel);
  return rect != nullptr ? FlyInHorizontal(*rect, xoffset, duration) : nullptr;
}

platform::TweenPtr TweenPresets::FlyOutHorizontal(platform::RectTransform& panel, float xoffset, float duration) {
  panel.gameObject().SetActive(true);
  auto tween = Tweens::AnchorPosX(panel, xoffset, duration);
  tween->SetRelative().SetEase(Ease::InBack);
  return tween;
}

platform::TweenPtr TweenPresets::FlyOutHorizontal(platform::GameObject& panel, float xoffset, float duration) {
  platform::RectTransform* rect = PanelOf(panel);
  return rect != nullptr ? FlyOutHorizontal(*rect, xoffset, duration) : nullptr;
}

platform::TweenPtr TweenPresets::SlamFadeIn(platform::Image& image, float startscale, float duration) {
  platform::Transform& node = image.transform();
  const Vector3 rest = node.localScale();
  node.SetLocalScale(rest * startscale);
  // Scale and alpha are set before activation, so the image does not appear at its resting size
  // and full opacity first.
  image.SetAlpha(0.0f);
  image.gameObject().SetActive(true);
  auto scale = Tweens::LocalScale(node, rest, duration);
  scale->SetEase(Ease::OutBack);
  // The fade ends at full opacity whatever the alpha was before. It is a separate tween whose
  // handle is dropped: the caller receives only the scale tween, and a callback set on that
  // follows the scaling.
  Tweens::Fade(image, 1.0f, duration)->SetEase(Ease::OutQuad);
  return scale;
}

platform::TweenPtr TweenPresets::SlamFadeIn(platform::GameObject& object, float startscale, float duration) {
  auto* image = object.GetComponent<platform::Image>();
  if (image == nullptr) {
    platform::Log::Error("TweenPresets: " + object.name() + " has no Image to slam in");
    return nullptr;
  }
  return SlamFadeIn(*image, startscale, duration);
}

// The scale part of SlamFadeIn without the fade, so it works on an object without an Image and
// leaves alpha alone.
platform::TweenPtr TweenPresets::SlamIn(platform::GameObject& object, float startscale, float duration) {
  platform::Transform& node = object.transform();
  const Vector3 rest = node.localScale();
  node.SetLocalScale(rest * startscale);
  object.SetActive(true);
  auto tween = Tweens::LocalScale(node, rest, duration);
  tween->SetEase(Ease::OutBack);
  return tween;
}

platform::TweenPtr TweenPresets::FadeIn(platform::Graphic& graphic, float duration, float delay) {
  // The alpha at the call is the target, so it must be read before it is zeroed. A graphic already
  // at 0 fades from 0 to 0 and stays invisible. The graphic is also invisible during the delay,
  // and its object is not activated here.
  const float alpha = graphic.alpha();
  graphic.SetAlpha(0.0f);
  auto tween = Tweens::Fade(graphic, alpha, duration);
  tween->SetEase(Ease::InQuad).SetDelay(delay);
  return tween;
}

platform::TweenPtr TweenPresets::FadeIn(platform::SpriteRenderer& sprite, float duration, float delay) {
  const float alpha = sprite.color.a;
  sprite.color.a = 0.0f;
  auto tween = Tweens::Fade(sprite, alpha, duration);
  tween->SetEase(Ease::InQuad).SetDelay(delay);
  return tween;
}

platform::TweenPtr TweenPresets::Shake(platform::Transform& node, float duration, float strength, int vibrato) {
  // Earlier tweens on the node are rewound first, so that a shake started during another does not
  // take a tilted rotation as its resting one.
  Tweens::Rewind(node);
  return Tweens::ShakeRotation(node, duration, {strength, strength, strength}, vibrato, kShakeRandomness, true);
}

// Switches off the direct children only; the node itself stays active, and deeper objects keep
// their own active flags.
void TweenPresets::HideAllChildren(platform::Transform& node) {
  for (platform::Transform* child : node.children()) child->gameObject().SetActive(false);
}

platform::TweenPtr TweenPresets::RollTextActual(platform::GameObject& node, std::int64_t startvalue,
                                                std::int64_t endvalue, float duration, const std::string& prefix,
                                                const std::string& suffix, bool blankatstart) {
  auto* label = node.GetComponent<platform::Label>();
  if (label == nullptr) {
    platform::Log::Error("TweenPresets: " + node.name() + " has no label to roll");
    return nullptr;
  }
  // With equal ends there is nothing to roll: the final text is set at once, even with
  // blankatstart, and null is returned. Null is thus not only the sign of a missing label.
  if (startvalue == endvalue) {
    label->SetText(RolledText(endvalue, prefix, suffix));
    return nullptr;
  }
  if (blankatstart) label->SetText("");
  // The tween may outlive the label, so the setter holds a weak reference and does nothing once
  // the label is destroyed. The getter returns the given start value; the label's text is never
  // parsed.
  platform::Ref<platform::Label> ref(label);
  auto tween = Tweens::To<std::int64_t>(
      [startvalue] { return startvalue; },
      [ref, prefix, suffix](const std::int64_t& value) {
        if (platform::Label* l = ref.get()) l->SetText(RolledText(value, prefix, suffix));
      },
      endvalue, duration);
  tween->SetTarget(*label);
  return tween;
}

platform::SequencePtr TweenPresets::FloatIn(platform::GameObject& node, float startingAlpha, float endAlpha,
                                            float distance, float duration) {
  auto* label = node.GetComponent<platform::Label>();
  if (label == nullptr) return nullptr;
  platform::Transform& t = node.transform();
  // The resting height is read before the node is lowered. With y = 100 and distance 30 the label
  // starts at 70 and rises to 100 while it fades. A node without a label gives null with no log
  // entry.
  const float y = t.localPosition().y;
  t.SetLocalPosition(t.localPosition() - Vector3{0.0f, distance, 0.0f});
  label->SetAlpha(startingAlpha);
  auto sequence = Tweens::NewSequence(node.runtime());
  sequence->SetTarget(t);
  sequence->Append(Tweens::Fade(*label, endAlpha, duration));
  auto rise = Tweens::LocalMoveY(t, y, duration);
  rise->SetEase(Ease::OutBack);
  sequence->Join(rise);
  return sequence;
}

// The counterpart of FloatIn starts from the present height and does not come back: y = 100 with
// distance 30 ends at 130. Neither the position nor the active state is reset afterwards.
platform::SequencePtr TweenPresets::FloatOut(platform::GameObject& node, float startingAlpha, float endAlpha,
                                             float distance, float duration, float fadeduration) {
  auto* label = node.GetComponent<platform::Label>();
  if (label == nullptr) return nullptr;
  platform::Transform& t = node.transform();
  const float y = t.localPosition().y;
  label->SetAlpha(startingAlpha);
  auto sequence = Tweens::NewSequence(node.runtime());
  sequence->SetTarget(t);
  auto fade = Tweens::Fade(*label, endAlpha, fadeduration);
  fade->SetEase(Ease::OutCubic).SetDelay(kFloatOutFadeDelay);
  sequence->Append(fade);
  auto rise = Tweens::LocalMoveY(t, y + distance, duration);
  rise->SetEase(Ease::OutBack);
  // Join runs the rise alongside the fade instead of after it. The two have their own durations,
  // so either may finish last.
  sequence->Join(rise);
  return sequence;
}

platform::SequencePtr TweenPresets::Blink(platform::CanvasGroup& group, int blinkcount) {
  group.gameObject().SetActive(true);
  // A finished blink leaves the group inactive with alpha 0, so both are reset before the next
  // one.
  group.SetAlpha(1.0f);
  auto sequence = Tweens::NewSequence(group.runtime());
  sequence->SetTarget(group);
  sequence->AppendInterval(kBlinkShown);
  auto fade = Tweens::Fade(group, 0.0f, kBlinkFade);
  fade->SetEase(Ease::InQuart);
  sequence->Append(fade).AppendInterval(kBlinkHidden);
  // Each loop is one shown, fade and hidden round, and Restart brings the alpha back to 1 for the
  // next. With a blinkcount of 3 the group shows three times and is then deactivated by the
  // completion callback.
  sequence->SetLoops(blinkcount, platform::LoopType::Restart);
  platform::Ref<platform::CanvasGroup> ref(&group);
  sequence->OnComplete([ref] {
    if (platform::CanvasGroup* g = ref.get()) g->gameObject().SetActive(false);
  });
  return sequence;
}

float TweenPresets::CustomOutBounce(float time, float duration, float, float) {
  float t = time / duration;
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

platform::TweenPtr TweenPresets::FadeCanvasGroup(platform::GameObject& go, float desiredalpha, float duration) {
  auto* group = go.GetComponent<platform::CanvasGroup>();
  if (group == nullptr) group = &go.AddComponent<platform::CanvasGroup>();
  // A fade still running would otherwise finish later and undo this one.
  Tweens::Kill(*group);
  // Already at the target, within the tolerance: the exact alpha and matching active state are
  // applied at once, and null tells the caller that there is no tween to wait for.
  if (std::fabs(group->alpha() - desiredalpha) <= kFadeCloseEnough) {
    group->SetAlpha(desiredalpha);
    go.SetActive(desiredalpha > 0.0f);
    return nullptr;
  }
  // The object has to be active for the fade to be seen, so even a fade to 0 switches an inactive
  // object on until it completes.
  if (!go.activeSelf()) go.SetActive(true);
  auto tween = Tweens::Fade(*group, desiredalpha, duration);
  // Only a fade to zero hides the object, and only once it completes. The weak reference covers an
  // object destroyed in the meantime.
  if (desiredalpha <= 0.0f) {
    platform::Ref<platform::GameObject> ref(&go);
    tween->OnComplete([ref] {
      if (platform::GameObject* object = ref.get()) object->SetActive(false);
    });
  }
  return tween;
}

}  // namespace toolkit
