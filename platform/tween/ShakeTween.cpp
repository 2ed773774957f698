/*
 * Shakes a node's local rotation through a list of angle offsets and back to where it began. The
 * constructor draws all the random values, so Update depends on t alone and gives the same pose
 * when run backwards. OnBegin must run before Update, as the offsets apply on top of the rotation
 * it stores.
 */
#include "platform/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

Vector3 RandomDirection(Random& random) {
  for (int tries = 0; tries < 8; ++tries) {
    const Vector3 v{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    const float length = v.Length();
    // A vector near zero has no usable direction, so it is drawn again.
    if (length > 1e-3f) return v * (1.0f / length);
  }
  return {1.0f, 0.0f, 0.0f};
}

// `back` turned by up to `degrees` about a random axis square to it.
Vector3 TurnAway(Vector3 back, float degrees, Random& random) {
  Vector3 axis = Vector3::Cross(back, RandomDirection(random));
  // The cross product vanishes when both vectors are parallel. The y axis is tried next, then x,
  // which is square to a vector along y.
  if (axis.Length() < 1e-3f) axis = Vector3::Cross(back, {0.0f, 1.0f, 0.0f});
  if (axis.Length() < 1e-3f) axis = {1.0f, 0.0f, 0.0f};
  return Quaternion::AxisAngle(axis, random.Range(-degrees, degrees)) * back;
}

}  // namespace

ShakeTween::ShakeTween(Transform& node, float duration, Vector3 strength, int vibrato, float randomness,
                       bool fadeOut, Random& random)
    : Tween(duration, Ease::Linear), node_(&node) {
  SetTarget(node);
  // At least two points, so the fade never divides by zero. Vibrato 10 over 0.5 seconds gives
  // five: fades 1, 0.75, 0.5 and 0.25, then the zero point.
  const int count = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  Vector3 direction = RandomDirection(random);
  for (int i = 0; i < count - 1; ++i) {
    const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
    if (i > 0) direction = TurnAway(-direction, randomness, random);
    points_.push_back(Vector3::Scale(direction, strength) * fade);
  }
  points_.push_back(Vector3::Zero());
}

void ShakeTween::OnBegin() {
  if (Transform* node = node_.get()) start_ = node->localRotation();
}

void ShakeTween::Update(float t) {
  Transform* node = node_.get();
  if (node == nullptr) return;
  // With five points, t = 0.5 gives 2.5: halfway from points_[1] to points_[2]. At t = 1 the index
  // is capped at the last point and u is 1.
  const float along = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(points_.size());
  const auto index = std::min(points_.size() - 1, static_cast<std::size_t>(along));
  const Vector3 from = index == 0 ? Vector3::Zero() : points_[index - 1];
  const float u = t >= 1.0f ? 1.0f : along - static_cast<float>(index);
  node->SetLocalRotation(start_ * Quaternion::Euler(Vector3::Lerp(from, points_[index], u)));
}

}  // namespace platform
