/*
 * Plays one clip on an object tree. Start copies the clip, sorts its events and resolves each
 * curve's path to a target once; each Advance then moves the clock, applies the curves and
 * afterwards sends the events just passed. Applying a curve or sending an event can run code that
 * stops or restarts this same playback, so run_ is compared before and after such calls and an
 * outdated call gives up.
 */
#include "platform/animation/ClipPlayback.h"

#include <algorithm>
#include <any>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

namespace {

void SetAxis(Vector3& v, int axis, float value) { (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value; }

void ApplyTo(GameObject& target, const AnimationBinding& binding, float time) {
  Transform& t = target.transform();
  // The number picks both the group and the axis, so the enum must list X, Y and Z in a row,
  // positions first, then scales, then rotations.
  const auto p = static_cast<int>(binding.property);
  if (binding.property == AnimatedProperty::Active) {
    target.SetActive(binding.curve.EvaluateStep(time) > 0.5f);
    return;
  }
  const float value = binding.curve.Evaluate(time);
  if (binding.property == AnimatedProperty::Alpha) {
    if (auto* group = target.GetComponent<CanvasGroup>()) group->SetAlpha(value);
  } else if (p <= static_cast<int>(AnimatedProperty::PositionZ)) {
    Vector3 v = t.localPosition();
    SetAxis(v, p - static_cast<int>(AnimatedProperty::PositionX), value);
    t.SetLocalPosition(v);
  } else if (p <= static_cast<int>(AnimatedProperty::ScaleZ)) {
    Vector3 v = t.localScale();
    SetAxis(v, p - static_cast<int>(AnimatedProperty::ScaleX), value);
    t.SetLocalScale(v);
  } else {
    Vector3 v = t.localEulerAngles();
    SetAxis(v, p - static_cast<int>(AnimatedProperty::RotationX), value);
    t.SetLocalEulerAngles(v);
  }
}

}  // namespace

void ClipPlayback::Start(const AnimationClip& clip, GameObject& root) {
  clip_ = clip;
  // Send stops at the first event past its range, so it needs time order; the stable sort keeps
  // events of equal time as listed.
  std::stable_sort(clip_.events.begin(), clip_.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  root_ = &root;
  targets_.clear();
  for (const AnimationBinding& binding : clip_.curves) {
    Transform* found = binding.path.empty() ? &root.transform() : root.transform().Find(binding.path);
    if (found == nullptr) {
      Log::Warning("Animation: clip '" + clip_.name + "' animates '" + binding.path + "', which is not under '" +
                   root.transform().Path() + "'");
    }
    // A missing target still takes a slot, since targets_ is indexed by curve.
    targets_.emplace_back(found == nullptr ? nullptr : &found->gameObject());
  }
  time_ = 0.0f;
  playing_ = true;
  const std::uint64_t run = ++run_;
  Apply();
  if (run_ != run || !Send(0.0f, 0.0f, true)) return;
  if (clip_.length <= 0.0f) Stop();
}

void ClipPlayback::Stop() {
  playing_ = false;
  ++run_;
}

void ClipPlayback::Advance(float seconds) {
  if (!playing_) return;
  const float from = time_;
  // With length 0.5, time 0.48 and a step of 0.05, the clock ends at 0.5, the events in (0.48,
  // 0.5] are sent and the clip stops.
  time_ = std::min(time_ + seconds, clip_.length);
  const std::uint64_t run = run_;
  Apply();
  if (run_ != run || !Send(from, time_, false)) return;
  if (time_ >= clip_.length) Stop();
}

void ClipPlayback::Apply() {
  for (std::size_t i = 0; i < clip_.curves.size(); ++i) {
    if (GameObject* target = targets_[i].get()) ApplyTo(*target, clip_.curves[i], time_);
  }
}

bool ClipPlayback::Send(float from, float to, bool inclusive) {
  const std::uint64_t run = run_;
  for (const AnimationEvent& event : clip_.events) {
    if (event.time > to) break;
    if (event.time < from || (event.time == from && !inclusive)) continue;
    GameObject* root = root_.get();
    if (root == nullptr) return false;
    root->SendMessage(event.function, event.parameter ? std::any(*event.parameter) : std::any{}, true);
    // A restart has replaced the event list being walked, so the loop must end here.
    if (run_ != run) return false;
  }
  return true;
}

}  // namespace platform
