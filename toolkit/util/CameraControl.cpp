/*
 * Converts points through one published camera shared by all callers. OnCreate publishes the
 * camera found on its own object, replacing any earlier one. The screen-to-world calls turn a
 * point into a ray and leave the rest to GroundPoint, and a zero vector stands for no result
 * throughout.
 */
#include "toolkit/util/CameraControl.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "toolkit/util/PointerInput.h"

namespace toolkit {

void CameraControl::OnCreate() {
  // Without a camera on this object the published one becomes null, and the conversions return
  // zero.
  camera_ = gameObject().GetComponent<platform::Camera>();
  instance_ = this;
}

platform::Vector3 CameraControl::WorldToScreen(platform::Vector3 worldPos) {
  const platform::Camera* camera = Camera();
  return camera != nullptr ? camera->WorldToScreenPoint(worldPos) : platform::Vector3::Zero();
}

platform::Vector3 CameraControl::WorldToScreenNormalised(platform::Vector3 worldPos) {
  const platform::Camera* camera = Camera();
  return camera != nullptr ? camera->WorldToViewportPoint(worldPos) : platform::Vector3::Zero();
}

platform::Vector3 CameraControl::GroundPoint(const platform::Ray& ray) {
  // Parallel to the ground, or pointing away from it: no meeting point ahead.
  if (std::fabs(ray.direction.y) < 1e-6f) return platform::Vector3::Zero();
  // Solves origin.y + distance * direction.y = 0: from a height of 10 with a direction y of -0.5,
  // the distance is 20. Callers cannot tell a zero result from a real hit at the world origin.
  const float distance = -ray.origin.y / ray.direction.y;
  if (distance < 0.0f) return platform::Vector3::Zero();
  return ray.GetPoint(distance);
}

platform::Vector3 CameraControl::ScreenToWorld(platform::Vector3 mouseposition) const {
  const platform::Camera* camera = Camera();
  if (camera == nullptr) return platform::Vector3::Zero();
  // Only x and y choose the ray; the z passed in is ignored.
  return GroundPoint(camera->ScreenPointToRay({mouseposition.x, mouseposition.y}));
}

platform::Vector3 CameraControl::ScreenToWorld_MousePos() const {
  const platform::Vector2 pointer = PointerInput::Read().position;
  return ScreenToWorld({pointer.x, pointer.y, 0.0f});
}

platform::Vector3 CameraControl::ScreenToWorld_Center() const {
  const platform::Camera* camera = Camera();
  if (camera == nullptr) return platform::Vector3::Zero();
  // Viewport coordinates put the centre at 0.5, 0.5 whatever the view's size in pixels.
  return GroundPoint(camera->ViewportPointToRay({0.5f, 0.5f}));
}

}  // namespace toolkit
