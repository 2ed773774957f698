#pragma once
// ShakeTween: shakes a node's local rotation about the rotation it had when the
// tween began. The shake visits `vibrato` points a second, each a turn of up to
// `strength` degrees (shrinking towards the end when fading out), and ends where it
// began. Each point heads away from the last one, turned by up to `randomness`
// degrees from the straight way back, so the node swings rather than drifts.
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"

namespace platform {

class ShakeTween final : public Tween {
 public:
  ShakeTween(Transform& node, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
             Random& random);

  // The offsets (Euler degrees) the shake passes through; the last is zero.
  const std::vector<Vector3>& points() const { return points_; }

 protected:
  void OnBegin() override;
  void Update(float t) override;

 private:
  Ref<Transform> node_;
  Quaternion start_{};
  std::vector<Vector3> points_;
};

}  // namespace platform
