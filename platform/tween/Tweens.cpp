/*
 * Builds tweens from small getter and setter lambdas and hands each to the TweenManager of its
 * target's runtime. PropertyTween wraps the lambdas in a ValueTween, which calls the getter once
 * when it begins and the setter at each update. A tween is already registered when it is returned,
 * but its first step comes a frame later, which leaves the caller time to chain delay, ease and
 * callbacks. The functions that take a target find the same manager again through RuntimeOf.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/ShakeTween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// A tween of one property of a component, read and written through a Ref so that
// a destroyed component is never touched.
template <class V, class C, class Get, class Set>
TweenPtr PropertyTween(C& target, V end, float duration, Get get, Set set) {
  Ref<C> ref(&target);
  auto tween = std::make_shared<ValueTween<V>>(
      [ref, get]() -> V {
        C* c = ref.get();
        // V{} just gives the lambda something to return when the component is gone; the setter
        // below then writes nothing.
        return c != nullptr ? get(*c) : V{};
      },
      [ref, set](const V& value) {
        if (C* c = ref.get()) set(*c, value);
      },
      end, duration);
  // Matching compares the id recorded here, so the tween is found through this very component.
  tween->SetTarget(target);
  return tween;
}

}  // namespace

void Tweens::Run(const TweenPtr& tween, Runtime& runtime) { TweenManager::Of(runtime).Add(tween); }

void Tweens::RunInCurrent(const TweenPtr& tween) {
  if (Runtime* runtime = Runtime::Current()) {
    Run(tween, *runtime);
  } else {
    // The caller still gets its tween, but no manager holds or steps it.
    Log::Error("Tweens: no runtime to run the tween in");
  }
}

TweenPtr Tweens::Move(Transform& node, Vector3 end, float duration) {
  auto t = PropertyTween<Vector3>(
      node, end, duration, [](Transform& n) { return n.position(); },
      [](Transform& n, const Vector3& v) { n.SetPosition(v); });
  Run(t, node.runtime());
  return t;
}

TweenPtr Tweens::MoveX(Transform& node, float end, float duration) {
  auto t = PropertyTween<float>(
      node, end, duration, [](Transform& n) { return n.position().x; },
      [](Transform& n, const float& x) {
        // The position is read afresh at each step, so changes made to y and z by others meanwhile
        // are kept.
        Vector3 p = n.position();
        p.x = x;
        n.SetPosition(p);
      });
  Run(t, node.runtime());
  return t;
}

TweenPtr Tweens::MoveBy(Transform& node, Vector3 by, float duration) {
  // The tweened value is how far it has moved the node so far; each step adds the
  // difference, so the node stays free for other moves.
  auto moved = std::make_shared<Vector3>();
  // The getter and the setter are separate function objects, so they share `moved` through a
  // shared_ptr. The start value is zero, which makes the end `by` whether or not the tween is
  // relative.
  auto t = PropertyTween<Vector3>(
      node, by, duration,
      [moved](Transform&) {
        *moved = Vector3::Zero();
        return *moved;
      },
      [moved](Transform& n, const Vector3& v) {
        // With `by` x = 10, an eased 0.3 gives v = 3 and adds 3; an eased 0.5 then gives v = 5 and
        // adds 2. After an overshoot to 11 the last step adds -1, so the sum still comes to 10.
        n.SetPosition(n.position() + (v - *moved));
        *moved = v;
      });
  Run(t, node.runtime());
  return t;
}

TweenPtr Tweens::LocalMove(Transform& node, Vector3 end, float duration) {
  auto t = PropertyTween<Vector3>(
      node, end, duration, [](Transform& n) { return n.localPosition(); },
      [](Transform& n, const Vector3& v) { n.SetLocalPosition(v); });
  Run(t, node.runtime());
  return t;
}

TweenPtr Tweens::LocalMoveX(Transform& node, float end, float duration) {
  auto t = PropertyTween<float>(
      node, end, duration, [](Transform& n) { return n.localPosition().x; },
      [](Transform& n, const float& x) {
        // Rereading the other axes lets LocalMoveX and LocalMoveY run on one node together.
        Vector3 p = n.localPosition();
        p.x = x;
        n.SetLocalPosition(p);
      });
  Run(t, node.runtime());
  return t;
}

TweenPtr Tweens::LocalMoveY(Transform& node, float end, float duration) {
  auto t = PropertyTween<float>(
      node, end, duration, [](Transform& n) { return n.localPosition().y; },
      [](Transform& n, const float& y) {
        Vector3 p = n.localPosition();
        p.y = y;
        n.SetLocalPosition(p);
      });
  Run(t, node.runtime());
  return t;
}

TweenPtr Tweens::LocalScale(Transform& node, Vector3 end, float duration) {
  auto t = PropertyTween<Vector3>(
      node, end, duration, [](Transform& n) { return n.localScale(); },
      [](Transform& n, const Vector3& v) { n.SetLocalScale(v); });
  Run(t, node.runtime());
  return t;
}

TweenPtr Tweens::LocalRotate(Transform& node, Vector3 endEulerDegrees, float duration) {
  // The end becomes a quaternion here, which loses whole turns, and TweenLerp blends along the
  // shorter arc: from no rotation to 270 degrees about one axis, the node turns 90 degrees the
  // other way.
  auto t = PropertyTween<Quaternion>(
      node, Quaternion::Euler(endEulerDegrees), duration, [](Transform& n) { return n.localRotation(); },
      [](Transform& n, const Quaternion& q) { n.SetLocalRotation(q); });
  Run(t, node.runtime());
  return t;
}

TweenPtr Tweens::LocalRotateBy(Transform& node, Vector3 eulerDegrees, float duration) {
  // Tweens the angles turned so far; the start rotation is read when it begins.
  auto start = std::make_shared<Quaternion>();
  // The angles are blended as a plain vector, so whole turns survive: 720 degrees about one axis
  // stands at 360 halfway through a linear run. The getter fills `start` when the tween begins,
  // before the setter first uses it.
  auto t = PropertyTween<Vector3>(
      node, eulerDegrees, duration,
      [start](Transform& n) {
        *start = n.localRotation();
        return Vector3::Zero();
      },
      [start](Transform& n, const Vector3& v) { n.SetLocalRotation(*start * Quaternion::Euler(v)); });
  Run(t, node.runtime());
  return t;
}

TweenPtr Tweens::ShakeRotation(Transform& node, float duration, Vector3 strength, int vibrato, float randomness,
                               bool fadeOut) {
  // ShakeTween works out its own path, so it is built directly, with the runtime's random
  // generator, and not through PropertyTween.
  auto t = std::make_shared<ShakeTween>(node, duration, strength, vibrato, randomness, fadeOut,
                                        node.runtime().random());
  Run(t, node.runtime());
  return t;
}

TweenPtr Tweens::AnchorPos(RectTransform& rect, Vector2 end, float duration) {
  auto t = PropertyTween<Vector2>(
      rect, end, duration, [](RectTransform& r) { return r.anchoredPosition; },
      [](RectTransform& r, const Vector2& v) { r.anchoredPosition = v; });
  Run(t, rect.runtime());
  return t;
}

TweenPtr Tweens::AnchorPosX(RectTransform& rect, float end, float duration) {
  auto t = PropertyTween<float>(
      rect, end, duration, [](RectTransform& r) { return r.anchoredPosition.x; },
      [](RectTransform& r, const float& x) { r.anchoredPosition.x = x; });
  Run(t, rect.runtime());
  return t;
}

TweenPtr Tweens::Fade(CanvasGroup& group, float end, float duration) {
  // TweenLerp doesn't clamp, so an ease that overshoots passes SetAlpha values beyond `end`.
  auto t = PropertyTween<float>(
      group, end, duration, [](CanvasGroup& g) { return g.alpha(); },
      [](CanvasGroup& g, const float& a) { g.SetAlpha(a); });
  Run(t, group.runtime());
  return t;
}

TweenPtr Tweens::Fade(Graphic& graphic, float end, float duration) {
  auto t = PropertyTween<float>(
      graphic, end, duration, [](Graphic& g) { return g.alpha(); },
      [](Graphic& g, const float& a) { g.SetAlpha(a); });
  Run(t, graphic.runtime());
  return t;
}

TweenPtr Tweens::ColorTo(Graphic& graphic, Color end, float duration) {
  // Alpha is blended along with the other channels, so a Fade on the same graphic competes with
  // this tween for it.
  auto t = PropertyTween<Color>(
      graphic, end, duration, [](Graphic& g) { return g.color(); },
      [](Graphic& g, const Color& c) { g.SetColor(c); });
  Run(t, graphic.runtime());
  return t;
}

TweenPtr Tweens::Fade(SpriteRenderer& sprite, float end, float duration) {
  auto t = PropertyTween<float>(
      sprite, end, duration, [](SpriteRenderer& s) { return s.color.a; },
      [](SpriteRenderer& s, const float& a) { s.color.a = a; });
  Run(t, sprite.runtime());
  return t;
}

SequencePtr Tweens::NewSequence(Runtime& runtime) {
  // No target is named here; call SetTarget on the sequence if Kill or Complete should find it by
  // object.
  auto sequence = std::make_shared<Sequence>();
  Run(sequence, runtime);
  return sequence;
}

SequencePtr Tweens::NewSequence() {
  auto sequence = std::make_shared<Sequence>();
  // Without a current runtime this logs an error, and the returned sequence is not stepped by a
  // manager.
  RunInCurrent(sequence);
  return sequence;
}

namespace {

// Components and game objects know their runtime. For another kind of object the current runtime
// is used, which may be null, so callers check the result.
Runtime* RuntimeOf(const Object& target) {
  if (const auto* component = dynamic_cast<const Component*>(&target)) return &component->runtime();
  if (const auto* object = dynamic_cast<const GameObject*>(&target)) return &object->runtime();
  return Runtime::Current();
}

}  // namespace

int Tweens::Kill(const Object& target, bool complete) {
  Runtime* runtime = RuntimeOf(target);
  // Of makes a manager if the runtime has none yet; the count is then simply 0.
  return runtime == nullptr ? 0 : TweenManager::Of(*runtime).Kill(target, complete);
}

int Tweens::Complete(const Object& target) { return Kill(target, true); }

int Tweens::Rewind(const Object& target) {
  Runtime* runtime = RuntimeOf(target);
  // The tweens found are left paused and need Play to run again. Completed ones are no longer
  // active, so they are not matched.
  return runtime == nullptr ? 0 : TweenManager::Of(*runtime).Rewind(target);
}

bool Tweens::IsTweening(const Object& target) {
  Runtime* runtime = RuntimeOf(target);
  return runtime != nullptr && TweenManager::Of(*runtime).IsTweening(target);
}

}  // namespace platform
